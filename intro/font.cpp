// The intro's copy of the 8 x 8 character shapes and the two glyph renderers that use it.
#include "intro/vga.h"

uint8_t GlyphTable[256][8];

namespace {

constexpr uint16_t kRomSegment = 0xF000;
constexpr uint16_t kRomFontOffset = 0xFA6E;
constexpr uint8_t kUpperHalfFont = 4;  // int 10h AX=1130h BH=04h: 8 x 8, codes 128 to 255

}  // namespace

// The system BIOS holds only codes 0 to 127 at F000h:FA6Eh; the 1,024 bytes after them are
// other ROM contents, not shapes. Codes 128 to 255 are therefore taken from the video BIOS's
// upper-half font, which holds the code page 437 shapes, so that a sysop's scroll text may use
// umlauts and box characters. Should the BIOS not name that font, those codes stay blank.
void CopyRomFont() {
    for (uint16_t code = 0; code < 128; ++code)
        for (uint16_t row = 0; row < 8; ++row)
            GlyphTable[code][row] =
                FarRead8(MakeFarPtr(kRomSegment, uint16_t(kRomFontOffset + 8 * code + row)));

    FarPtr upper = BiosGetFontPointer(kUpperHalfFont);
    bool named = upper.segment != 0 || upper.offset != 0;
    for (uint16_t code = 128; code < 256; ++code)
        for (uint16_t row = 0; row < 8; ++row)
            GlyphTable[code][row] =
                named ? FarRead8(MakeFarPtr(upper.segment,
                                            uint16_t(upper.offset + 8 * (code - 128) + row)))
                      : 0;
}

void DrawGlyph8(uint16_t x, uint16_t y, uint8_t colour, uint8_t background, uint8_t code) {
    for (uint16_t r = 0; r < 8; ++r) {
        uint8_t bits = GlyphTable[code][r];
        for (uint16_t c = 0; c < 8; ++c) {
            if (bits & 0x80)
                PutPixel(uint16_t(x + c), uint16_t(y + r), colour);
            else if (background != TransparentColour)
                PutPixel(uint16_t(x + c), uint16_t(y + r), background);
            bits = uint8_t(bits << 1);
        }
    }
}

void DrawGlyph32(uint16_t x, uint16_t y, uint8_t base_colour, uint8_t background, uint8_t code) {
    for (uint16_t p = 0; p < 32; ++p) {
        uint8_t bits = GlyphTable[code][p / 4];
        uint8_t ink = uint8_t(base_colour + p);
        for (uint16_t q = 0; q < 32; ++q) {
            if (bits & 0x80)
                PutPixel(uint16_t(x + q), uint16_t(y + p), ink);
            else if (background != TransparentColour)
                PutPixel(uint16_t(x + q), uint16_t(y + p), background);
            if (q % 4 == 3) bits = uint8_t(bits << 1);
        }
    }
}

void DrawText8(uint16_t x, uint16_t y, uint8_t colour, uint8_t background, const char* text) {
    for (uint16_t i = 0; i < 255 && text[i] != 0; ++i)
        DrawGlyph8(uint16_t(x + 8 * i), y, colour, background, uint8_t(text[i]));
}

void DrawText32(uint16_t x, uint16_t y, uint8_t base_colour, uint8_t background,
                const char* text) {
    for (uint16_t i = 0; i < 255 && text[i] != 0; ++i)
        DrawGlyph32(uint16_t(x + 32 * i), y, base_colour, background, uint8_t(text[i]));
}
