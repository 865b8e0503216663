// The scroll buffer after n frames: entry at the right, one pixel per frame, doubled rows, the
// cycle of the text, and blank paper without a text.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "intro/bars.h"
#include "intro/intro.h"
#include "intro/scroller.h"
#include "intro/trailer.h"
#include "intro/vga.h"
#include "tests/unit/intro/emulated_pc.h"

namespace {

// Far from A000h and from anything the host keeps in low memory.
const FarPtr kBuffer = MakeFarPtr(0x7000, 0);

using Buffer = std::vector<uint8_t>;

Buffer ReadBuffer() {
    Buffer b(kScrollBufferBytes);
    FarToNear(b.data(), kBuffer, kScrollBufferBytes);
    return b;
}

uint8_t At(const Buffer& b, int row, int x) { return b[320 * row + x]; }

class ScrollerTest : public ::testing::Test {
protected:
    void SetUp() override {
        BuildSineTable();
        SetBarStartPositions();
        FarFill(kBuffer, 0x55, kScrollBufferBytes + 16);
    }
    // A text whose characters all have distinct glyphs.
    void UseText(const std::vector<uint8_t>& text) {
        if (!text.empty()) std::memcpy(ScrollText, text.data(), text.size());
        ScrollTextLength = uint16_t(text.size());
        ResetScroller(kBuffer);
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) AnimateFrame();
    }
    // What text column n looks like in buffer row r.
    static uint8_t Expected(int column, int row) {
        uint8_t code = ScrollText[(column / 8) % ScrollTextLength];
        return (GlyphTable[code][row / 2] & (0x80 >> (column % 8))) ? ScrollInk : ScrollPaper;
    }
};

// After n frames, column 319 holds text column n - 1 and the columns to its left the earlier
// ones; what has not yet scrolled in is paper.
TEST_F(ScrollerTest, TextEntersAtTheRightOnePixelPerFrame) {
    const uint8_t shape[8] = {0x81, 0x42, 0x24, 0x18, 0xF0, 0x0F, 0xAA, 0x55};
    std::memcpy(GlyphTable[0xC1], shape, 8);
    std::memcpy(GlyphTable[0xC2], shape + 1, 7);
    GlyphTable[0xC2][7] = 0xFF;
    for (int n : {1, 2, 9, 24, 100}) {
        SetUp();
        UseText({0xC1, 0xC2, 0xC1});
        Frames(n);
        Buffer b = ReadBuffer();
        for (int x = 0; x < 320; ++x)
            for (int r = 0; r < 16; ++r) {
                int column = n - 1 - (319 - x);
                int expected = column < 0 ? ScrollPaper : Expected(column, r);
                ASSERT_EQ(expected, At(b, r, x)) << "after " << n << " frames, x " << x
                                                 << " row " << r;
            }
    }
    EXPECT_EQ(0x55, FarRead8(MakeFarPtr(0x7000, kScrollBufferBytes)))
        << "nothing past the buffer's 5,120 bytes is written";
}

// The first frame puts the all-white buffer on screen rows 165 to 180; the text shows at
// x = 319 from the second frame on.
TEST_F(ScrollerTest, FirstFrameShowsPlainPaperOnScreen) {
    FillScreen(0);
    std::memcpy(GlyphTable['I'], "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 8);
    UseText({'I'});
    Frames(1);
    for (int y = 164; y <= 181; ++y)
        for (int x = 0; x < 320; ++x)
            ASSERT_EQ(y >= 165 && y <= 180 ? ScrollPaper : 0, ScreenPixel(x, y)) << x << "," << y;
    Frames(1);
    EXPECT_EQ(ScrollInk, ScreenPixel(319, 165));
    EXPECT_EQ(ScrollPaper, ScreenPixel(318, 165));
}

TEST_F(ScrollerTest, OneCharacterRepeatsEveryEightPixels) {
    const uint8_t shape[8] = {0x80, 0xC0, 0x60, 0x30, 0x18, 0x0C, 0x06, 0x03};
    std::memcpy(GlyphTable['/'], shape, 8);
    UseText({'/'});
    Frames(333);
    Buffer b = ReadBuffer();
    for (int r = 0; r < 16; ++r)
        for (int x = 0; x + 8 < 320; ++x)
            ASSERT_EQ(At(b, r, x), At(b, r, x + 8)) << "row " << r << " x " << x;
    // 333 frames: column 319 holds text column 332, glyph column 4.
    for (int r = 0; r < 16; ++r) EXPECT_EQ(Expected(332, r), At(b, r, 319)) << r;
}

// 154 characters make 1,232 columns: the picture repeats after exactly that many frames and
// after no shorter whole number of characters.
TEST_F(ScrollerTest, ShippedLengthCyclesEveryTwelveHundredThirtyTwoFrames) {
    std::vector<uint8_t> text;
    for (int i = 0; i < 154; ++i) {
        uint8_t code = uint8_t(100 + i);
        for (int row = 0; row < 8; ++row) GlyphTable[code][row] = uint8_t(i * 37 + row * 11 + 1);
        text.push_back(code);
    }
    UseText(text);
    Frames(400);
    Buffer before = ReadBuffer();
    Frames(1232 - 8);
    EXPECT_NE(before, ReadBuffer());
    Frames(8);
    EXPECT_EQ(400, ScrollColumn);
    EXPECT_EQ(before, ReadBuffer());
}

TEST_F(ScrollerTest, GlyphRowsAreDoubled) {
    std::vector<uint8_t> text;
    for (int i = 0; i < 40; ++i) text.push_back(uint8_t(100 + i));
    UseText(text);
    Frames(500);
    Buffer b = ReadBuffer();
    for (int k = 0; k < 8; ++k)
        for (int x = 0; x < 320; ++x)
            ASSERT_EQ(At(b, 2 * k, x), At(b, 2 * k + 1, x)) << "rows " << 2 * k << " x " << x;
}

// No text at all: the scroller runs on blank paper and its column stays at 0.
TEST_F(ScrollerTest, EmptyTextShowsBlankPaper) {
    UseText({});
    Frames(350);
    Buffer b = ReadBuffer();
    for (size_t i = 0; i < b.size(); ++i) ASSERT_EQ(ScrollPaper, b[i]) << i;
    EXPECT_EQ(0, ScrollColumn);
}

TEST(CopyAndFill, WordsThenTheOddByte) {
    const FarPtr area = MakeFarPtr(0x7400, 0);
    FarFill(area, 0, 32);
    FillBytes(area, 0xAA, 7);
    EXPECT_EQ(0xAA, FarRead8(MakeFarPtr(0x7400, 6)));
    EXPECT_EQ(0, FarRead8(MakeFarPtr(0x7400, 7)));
    for (int i = 0; i < 16; ++i) FarWrite8(MakeFarPtr(0x7400, uint16_t(i)), uint8_t(i));
    // One to the left over itself, as the shift does: every byte read before it is replaced.
    CopyBytes(area, MakeFarPtr(0x7400, 1), 15);
    for (int i = 0; i < 15; ++i) EXPECT_EQ(i + 1, FarRead8(MakeFarPtr(0x7400, uint16_t(i))));
    EXPECT_EQ(15, FarRead8(MakeFarPtr(0x7400, 15)));
}

}  // namespace
