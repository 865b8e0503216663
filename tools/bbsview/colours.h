// The 16 colours of the PC's text modes and what an attribute byte shows.
#pragma once

#include <stdint.h>

#include <string>

namespace bbsview {

struct Rgb {
    uint8_t red, green, blue;
};

// The VGA's text palette, by PC colour number (brown is AA5500h, not dark yellow).
extern const Rgb kVgaPalette[16];

// The colour names of the PC's numbers, "black" to "bright white".
extern const char* const kColourNames[16];

// PC colour numbers (blue 1, red 4) to the ANSI terminal's (red 1, blue 4), for 0 to 7.
extern const int kAnsiColourOrder[8];

// What an attribute shows: bit 7 is blink, or with iCE colours the background's bright half.
struct Appearance {
    int foreground;  // 0-15
    int background;  // 0-7, or 0-15 with iCE colours
    bool blinking;
};
Appearance AppearanceOf(uint8_t attribute, bool ice);

// "yellow on blue", "bright white on black, blinking".
std::string DescribeAttribute(uint8_t attribute, bool ice);

}  // namespace bbsview
