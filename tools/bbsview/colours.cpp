// The PC text palette and the meaning of an attribute byte.
#include "tools/bbsview/colours.h"

namespace bbsview {

const Rgb kVgaPalette[16] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},  // 0-3
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},  // 4-7
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},  // 8-11
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},  // 12-15
};

const char* const kColourNames[16] = {
    "black", "blue", "green", "cyan", "red", "magenta", "brown", "light grey",  // 0-7
    "dark grey", "light blue", "light green", "light cyan", "light red", "light magenta", "yellow",
    "bright white",  // 8-15
};

const int kAnsiColourOrder[8] = {0, 4, 2, 6, 1, 5, 3, 7};

Appearance AppearanceOf(uint8_t attribute, bool ice) {
    if (ice) return {attribute & 0x0F, attribute >> 4, false};
    return {attribute & 0x0F, (attribute >> 4) & 0x07, (attribute & 0x80) != 0};
}

std::string DescribeAttribute(uint8_t attribute, bool ice) {
    Appearance a = AppearanceOf(attribute, ice);
    std::string text = std::string(kColourNames[a.foreground]) + " on " + kColourNames[a.background];
    if (a.blinking) text += ", blinking";
    return text;
}

}  // namespace bbsview
