// The intro's drawing layer on the VGA in mode 13h: mode switch, pixels, the DAC palette, the
// retrace wait, the copied character shapes, glyph and text renderers and the static picture.
#pragma once

#include <stdint.h>

#include "platform/pc.h"

// ---- mode and pixels -------------------------------------------------------------------------

// int 10h AH=00h; 13h is 320 x 200 x 256, 3 is 80 x 25 colour text. Both clear the screen.
void SetVideoMode(uint8_t mode);

constexpr uint16_t kScreenWidth = 320;
constexpr uint16_t kScreenHeight = 200;
constexpr uint16_t kFrameBufferSegment = 0xA000;

// Stores one colour byte at A000h:(320 x y + x); no clipping.
void PutPixel(uint16_t x, uint16_t y, uint8_t colour);

// ---- the DAC palette: components 0 to 63, red, green, blue ------------------------------------

void SetPaletteEntry(uint8_t index, uint8_t red, uint8_t green, uint8_t blue);
// count consecutive entries from index, all one colour (count 1 to 255).
void SetPaletteRun(uint8_t index, uint8_t count, uint8_t red, uint8_t green, uint8_t blue);
// byte_count bytes of table, from table entry first_entry (counted from 1), in one run from
// palette entry index on.
void LoadPaletteBlock(uint8_t index, uint8_t first_entry, uint16_t byte_count,
                      const uint8_t* table);

// Returns when the next vertical retrace has begun, never twice in the same retrace.
void WaitForRetrace();

// ---- character shapes ------------------------------------------------------------------------

// 256 glyphs of 8 rows; bit 7 of a row is its leftmost pixel, a set bit is ink.
extern uint8_t GlyphTable[256][8];

// Fills GlyphTable: codes 0 to 127 from the system BIOS table at F000h:FA6Eh, codes 128 to 255
// from the video BIOS's upper-half font.
void CopyRomFont();

// As a glyph background: leave the pixels under the clear bits as they are.
constexpr uint8_t TransparentColour = 255;

// One 8 x 8 glyph with its top-left pixel at (x, y).
void DrawGlyph8(uint16_t x, uint16_t y, uint8_t colour, uint8_t background, uint8_t code);
// One glyph scaled to 32 x 32; screen row p of the cell is inked in base_colour + p.
void DrawGlyph32(uint16_t x, uint16_t y, uint8_t base_colour, uint8_t background, uint8_t code);
// The characters of a NUL-ended text, at most 255 of them, glyph after glyph to the right.
void DrawText8(uint16_t x, uint16_t y, uint8_t colour, uint8_t background, const char* text);
void DrawText32(uint16_t x, uint16_t y, uint8_t base_colour, uint8_t background,
                const char* text);

// ---- the static picture ----------------------------------------------------------------------

extern const char TitleText[];   // 10 characters
extern const char SloganText[];  // 39 characters
// Palette entries 191 to 205: the frame band's red, dark red and white stripes.
extern const uint8_t BandColours[45];

constexpr uint8_t SloganColour = 195;
constexpr uint8_t TitleBaseColour = 210;

// Entries 1 to 188 black, the band colours, the title's red-to-yellow gradient.
void SetInitialPalette();
// Background rows 0 to 179 in colours 1 to 180, then the band over rows 157 to 186.
void PaintInitialScreen();
// The slogan in white at row 100, then the title at row 25, both with transparent backgrounds.
void DrawSloganAndTitle();
