// Terminal output: ANSI colour sequences for the attributes, UTF-8 for the characters.
#include "tools/bbsview/terminal.h"

#include <string.h>

#include "host_common/cp437.h"
#include "tools/bbsview/colours.h"

namespace bbsview {
namespace {

bool Blank(uint8_t character) { return character == ' ' || character == 0; }

int ShownLength(const Picture& picture, int row, ColourMode mode, bool ice) {
    int n = kColumns;
    while (n > 0) {
        const Cell& cell = picture.At(row, n - 1);
        bool background = mode != ColourMode::kPlain && AppearanceOf(cell.attribute, ice).background != 0;
        if (!Blank(cell.character) || background) break;
        --n;
    }
    return n;
}

std::string Rgb24(const char* layer, int colour) {
    const Rgb& c = kVgaPalette[colour];
    return std::string(";") + layer + ";2;" + std::to_string(c.red) + ";" + std::to_string(c.green) + ";" +
           std::to_string(c.blue);
}

// The select-graphic-rendition sequence of an attribute, from a reset.
std::string Sgr(uint8_t attribute, ColourMode mode, bool ice) {
    Appearance a = AppearanceOf(attribute, ice);
    std::string s = "\x1b[0";
    if (mode == ColourMode::kTrueColour) {
        s += Rgb24("38", a.foreground) + Rgb24("48", a.background);
    } else {
        int fg = kAnsiColourOrder[a.foreground & 7], bg = kAnsiColourOrder[a.background & 7];
        s += ";" + std::to_string((a.foreground >= 8 ? 90 : 30) + fg);
        s += ";" + std::to_string((a.background >= 8 ? 100 : 40) + bg);
    }
    if (a.blinking) s += ";5";
    return s + "m";
}

bool Set(const char* value) { return value != nullptr && value[0] != '\0'; }

}  // namespace

ColourMode ChooseColourMode(bool output_is_terminal, const char* no_color, const char* colorterm) {
    if (!output_is_terminal || Set(no_color)) return ColourMode::kPlain;
    if (colorterm != nullptr && (strcmp(colorterm, "truecolor") == 0 || strcmp(colorterm, "24bit") == 0))
        return ColourMode::kTrueColour;
    return ColourMode::kAnsi16;
}

std::string RenderForTerminal(const Picture& picture, ColourMode mode, bool ice) {
    std::string out;
    for (int r = 0; r < picture.rows; ++r) {
        int length = ShownLength(picture, r, mode, ice);
        int last_attribute = -1;
        for (int c = 0; c < length; ++c) {
            const Cell& cell = picture.At(r, c);
            if (mode != ColourMode::kPlain && cell.attribute != last_attribute) {
                out += Sgr(cell.attribute, mode, ice);
                last_attribute = cell.attribute;
            }
            out += cp437::Utf8Of(cell.character);
        }
        if (mode != ColourMode::kPlain && length > 0) out += "\x1b[0m";
        out += "\n";
    }
    return out;
}

}  // namespace bbsview
