// Mode-13h drawing: pixels, glyph renderers with and without transparency, the font copy, the
// initial palette and the initial screen.
#include <gtest/gtest.h>

#include <cstring>

#include "intro/vga.h"
#include "tests/unit/intro/emulated_pc.h"

namespace {

constexpr uint8_t kTestCode = 0xAB;
// A glyph whose rows differ in every column: bit 7 is the leftmost pixel.
constexpr uint8_t kTestGlyph[8] = {0x80, 0x41, 0x22, 0x14, 0x08, 0xFF, 0x00, 0xA5};

class GlyphTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::memcpy(GlyphTable[kTestCode], kTestGlyph, 8);
        // Background rows as the picture has them: row y in colour y + 1.
        for (int y = 0; y < 200; ++y)
            FarFill(MakeFarPtr(0xA000, uint16_t(320 * y)), uint8_t(y + 1), 320);
    }
    static bool Ink(int row, int column) { return (kTestGlyph[row] >> (7 - column)) & 1; }
};

TEST_F(GlyphTest, PutPixelAddressesRowByRow) {
    PutPixel(0, 0, 9);
    PutPixel(319, 199, 10);
    PutPixel(17, 3, 11);
    EXPECT_EQ(9, FarRead8(MakeFarPtr(0xA000, 0)));
    EXPECT_EQ(10, FarRead8(MakeFarPtr(0xA000, 63999)));
    EXPECT_EQ(11, FarRead8(MakeFarPtr(0xA000, 3 * 320 + 17)));
}

TEST_F(GlyphTest, Glyph8TransparentLeavesRowColours) {
    DrawGlyph8(100, 50, 7, TransparentColour, kTestCode);
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            EXPECT_EQ(Ink(r, c) ? 7 : 50 + r + 1, ScreenPixel(100 + c, 50 + r))
                << "row " << r << " column " << c;
    // Nothing outside the cell.
    EXPECT_EQ(50, ScreenPixel(99, 49));
    EXPECT_EQ(59, ScreenPixel(108, 58));
}

TEST_F(GlyphTest, Glyph8OpaqueFillsClearBits) {
    DrawGlyph8(0, 192, 7, 3, kTestCode);
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            EXPECT_EQ(Ink(r, c) ? 7 : 3, ScreenPixel(c, 192 + r)) << "row " << r << " col " << c;
}

// Each glyph pixel is a 4 x 4 block; screen row p of the cell is inked base + p, modulo 256.
TEST_F(GlyphTest, Glyph32ScalesAndShadesRowByRow) {
    struct Case {
        uint8_t base;
        uint8_t background;
    };
    for (Case k : {Case{210, TransparentColour}, Case{240, 5}}) {
        SetUp();
        DrawGlyph32(64, 100, k.base, k.background, kTestCode);
        for (int p = 0; p < 32; ++p)
            for (int q = 0; q < 32; ++q) {
                int expected = Ink(p / 4, q / 4) ? uint8_t(k.base + p)
                               : k.background == TransparentColour ? 100 + p + 1
                                                                   : k.background;
                ASSERT_EQ(expected, ScreenPixel(64 + q, 100 + p))
                    << "base " << int(k.base) << " row " << p << " column " << q;
            }
        EXPECT_EQ(100 + 1, ScreenPixel(63, 100));
        EXPECT_EQ(100 + 1, ScreenPixel(96, 100));
    }
}

TEST_F(GlyphTest, TextsStepByCellWidth) {
    std::memcpy(GlyphTable[kTestCode + 1], kTestGlyph, 8);
    const char text[] = {char(kTestCode), char(kTestCode + 1), 0};
    DrawText8(10, 20, 7, 3, text);
    EXPECT_EQ(7, ScreenPixel(10, 20));   // row 0, column 0 of the first glyph
    EXPECT_EQ(7, ScreenPixel(18, 20));   // the same of the second
    EXPECT_EQ(3, ScreenPixel(17, 20));
    EXPECT_EQ(21, ScreenPixel(26, 20));  // past the second glyph: untouched
    DrawText32(0, 150, 200, TransparentColour, text);
    EXPECT_EQ(200, ScreenPixel(0, 150));
    EXPECT_EQ(200, ScreenPixel(32, 150));
    EXPECT_EQ(151, ScreenPixel(4, 150));
    DrawText8(0, 0, 7, 3, "");
    EXPECT_EQ(1, ScreenPixel(0, 0));
}

// Codes 0 to 127 from the system ROM at F000h:FA6Eh; 128 to 255 from the video BIOS's upper
// half, wherever int 10h AX=1130h BH=04h says it lies.
TEST(CopyRomFont, TakesLowCodesFromTheRomAndHighCodesFromTheVideoBios) {
    uint8_t saved_low[1024], saved_high[1024];
    FarPtr low = MakeFarPtr(0xF000, 0xFA6E);
    FarPtr high = BiosGetFontPointer(4);
    ASSERT_FALSE(high.segment == 0 && high.offset == 0) << "no upper-half font";
    FarToNear(saved_low, low, 1024);
    FarToNear(saved_high, high, 1024);
    uint8_t pattern[1024];
    for (int i = 0; i < 1024; ++i) pattern[i] = uint8_t(i * 7 + 1);
    CopyToFar(low, pattern, 1024);
    for (int i = 0; i < 1024; ++i) pattern[i] = uint8_t(i * 13 + 5);
    CopyToFar(high, pattern, 1024);

    CopyRomFont();

    for (int code = 0; code < 256; ++code)
        for (int row = 0; row < 8; ++row) {
            int i = 8 * (code % 128) + row;
            int expected = code < 128 ? uint8_t(i * 7 + 1) : uint8_t(i * 13 + 5);
            ASSERT_EQ(expected, GlyphTable[code][row]) << "code " << code << " row " << row;
        }
    CopyToFar(low, saved_low, 1024);
    CopyToFar(high, saved_high, 1024);
}

TEST(InitialPalette, SetsBlackBandAndGradient) {
    const Rgb untouched{1, 2, 3};
    FillDac(untouched);
    SetInitialPalette();
    EXPECT_EQ(untouched, ReadDac(0));
    for (int i = 1; i <= 188; ++i) EXPECT_EQ((Rgb{0, 0, 0}), ReadDac(uint8_t(i))) << i;
    EXPECT_EQ(untouched, ReadDac(189));
    EXPECT_EQ(untouched, ReadDac(190));
    const Rgb red{63, 0, 0}, dark_red{53, 0, 0}, white{63, 63, 63};
    EXPECT_EQ(red, ReadDac(191));
    EXPECT_EQ(dark_red, ReadDac(192));
    for (int i = 193; i <= 203; ++i) EXPECT_EQ(white, ReadDac(uint8_t(i))) << i;
    EXPECT_EQ(dark_red, ReadDac(204));
    EXPECT_EQ(red, ReadDac(205));
    for (int i = 206; i <= 209; ++i) EXPECT_EQ(untouched, ReadDac(uint8_t(i))) << i;
    for (int i = 0; i <= 14; ++i) EXPECT_EQ((Rgb{63, uint8_t(2 * i), 3}), ReadDac(uint8_t(210 + i)));
    for (int i = 0; i <= 16; ++i)
        EXPECT_EQ((Rgb{63, uint8_t(28 + 2 * i), 3}), ReadDac(uint8_t(225 + i)));
    EXPECT_EQ(ReadDac(224), ReadDac(225));
    for (int i = 242; i <= 255; ++i) EXPECT_EQ(untouched, ReadDac(uint8_t(i))) << i;
}

// After a block of 45 bytes the DAC's write index points at the 16th entry.
TEST(InitialPalette, BlockOfFortyFiveBytesWritesFifteenEntries) {
    FillDac(Rgb{1, 2, 3});
    LoadPaletteBlock(191, 1, 45, BandColours);
    PortOut8(0x3C9, 9);
    PortOut8(0x3C9, 8);
    PortOut8(0x3C9, 7);
    EXPECT_EQ((Rgb{9, 8, 7}), ReadDac(206));
    EXPECT_EQ((Rgb{63, 0, 0}), ReadDac(205));
}

TEST(InitialScreen, BackgroundRowsThenBandAndBlackBottom) {
    FillScreen(0);
    PaintInitialScreen();
    for (int y = 0; y < 200; ++y) {
        int expected = y < 157 ? y + 1 : y < 187 ? 191 + (y - 157) / 2 : 0;
        for (int x = 0; x < 320; ++x)
            ASSERT_EQ(expected, ScreenPixel(x, y)) << "x " << x << " y " << y;
    }
}

}  // namespace
