// The static picture: fixed texts, band colours, the initial palette and the initial screen.
#include "intro/trailer.h"
#include "intro/vga.h"

const char TitleText[] = "TAVORI BBS";
const char SloganText[] = "      For worldwide communication      ";
static_assert(sizeof(TitleText) == 10 + 1 && sizeof(SloganText) == 39 + 1);

const uint8_t BandColours[45] = {
    63, 0,  0,  53, 0,  0,  63, 63, 63, 63, 63, 63, 63, 63, 63,  // 191 to 195
    63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63,  // 196 to 200
    63, 63, 63, 63, 63, 63, 63, 63, 63, 53, 0,  0,  63, 0,  0,   // 201 to 205
};

namespace {

constexpr uint8_t kBandFirstColour = 191;
constexpr uint16_t kBackgroundRows = 180;
constexpr uint16_t kBandFirstRow = 157;
constexpr uint16_t kBandStripes = 15;

void FillRow(uint16_t y, uint8_t colour) {
    FarFill(MakeFarPtr(kFrameBufferSegment, uint16_t(kScreenWidth * y)), colour, kScreenWidth);
}

}  // namespace

// Entry 0 keeps the black of the mode switch; entries 224 and 225 end up alike, so title rows
// 14 and 15 share their colour.
void SetInitialPalette() {
    for (uint16_t index = 1; index <= 188; ++index) SetPaletteEntry(uint8_t(index), 0, 0, 0);
    LoadPaletteBlock(kBandFirstColour, 1, sizeof BandColours, BandColours);
    for (uint8_t i = 0; i <= 14; ++i) SetPaletteEntry(uint8_t(210 + i), 63, uint8_t(2 * i), 3);
    for (uint8_t i = 0; i <= 16; ++i)
        SetPaletteEntry(uint8_t(225 + i), 63, uint8_t(28 + 2 * i), 3);
}

// Row y in colour y + 1 is what lets the bars move by palette writes alone.
void PaintInitialScreen() {
    for (uint16_t y = 0; y < kBackgroundRows; ++y) FillRow(y, uint8_t(y + 1));
    for (uint16_t i = 0; i < kBandStripes; ++i) {
        FillRow(uint16_t(kBandFirstRow + 2 * i), uint8_t(kBandFirstColour + i));
        FillRow(uint16_t(kBandFirstRow + 2 * i + 1), uint8_t(kBandFirstColour + i));
    }
}

namespace {

uint16_t LengthOf(const char* text) {
    uint16_t length = 0;
    while (text[length] != 0) ++length;
    return length;
}

}  // namespace

// Centred: (320 - 8 x 39) div 2 = 4 and (320 - 32 x 10) div 2 = 0 for the built-in texts; the
// board's own are centred the same way and never wider than the screen.
void DrawSloganAndTitle() {
    const char* slogan = BoardTexts.slogan[0] != 0 ? BoardTexts.slogan : SloganText;
    const char* title = BoardTexts.title[0] != 0 ? BoardTexts.title : TitleText;
    DrawText8(uint16_t((kScreenWidth - 8 * LengthOf(slogan)) / 2), 100, SloganColour,
              TransparentColour, slogan);
    DrawText32(uint16_t((kScreenWidth - 32 * LengthOf(title)) / 2), 25, TitleBaseColour,
               TransparentColour, title);
}
