// The sine path of the bars and the palette they leave after given frames.
#include <gtest/gtest.h>

#include <cmath>

#include "intro/bars.h"
#include "tests/unit/intro/emulated_pc.h"

namespace {

const Rgb kUntouched{1, 2, 3};
const Rgb kBlack{0, 0, 0};

// All 200 entries against the library's sine: the program's own series and folding must give
// the same rounded value everywhere, inside 1 to 161, symmetric about the top and the bottom
// of the swing; the telltale entries are written out, so that the formula itself is checked.
TEST(SineTable, EveryEntryFollowsTheFormula) {
    BuildSineTable();
    const double pi = std::acos(-1.0);
    for (int i = 1; i <= 200; ++i) {
        double exact = 80.0 * std::sin(i * pi / 100.0);
        EXPECT_EQ(std::lround(exact) + 81, SineTable[i]) << "S[" << i << "], 80 sin = " << exact;
        EXPECT_GE(SineTable[i], 1) << i;
        EXPECT_LE(SineTable[i], 161) << i;
    }
    for (int i = 1; i < 50; ++i) {
        EXPECT_EQ(SineTable[50 - i], SineTable[50 + i]) << i;
        EXPECT_EQ(SineTable[150 - i], SineTable[150 + i]) << i;
    }
    struct Case {
        int expected;
        int i;
    };
    const Case telltale[] = {{84, 1},   {98, 7},   {128, 20}, {138, 25}, {146, 30},
                             {159, 43}, {161, 50}, {138, 75}, {81, 100}, {24, 125},
                             {1, 150},  {24, 175}, {81, 200}};
    for (const Case& c : telltale) EXPECT_EQ(c.expected, SineTable[c.i]) << "S[" << c.i << "]";
}

class MoveBarsTest : public ::testing::Test {
protected:
    void SetUp() override {
        BuildSineTable();
        FillDac(kUntouched);
    }
    void Place(int bar1, int bar2, int bar3, int bar4) {
        BarPosition[0] = uint8_t(bar1);
        BarPosition[1] = uint8_t(bar2);
        BarPosition[2] = uint8_t(bar3);
        BarPosition[3] = uint8_t(bar4);
    }
    static void ExpectBar(const uint8_t* table, int base, int from_entry = 1, int to_entry = 15) {
        for (int e = from_entry; e <= to_entry; ++e)
            EXPECT_EQ(TableEntry(table, e), ReadDac(uint8_t(base + e - 1)))
                << "palette entry " << base + e - 1 << " (bar entry " << e << ")";
    }
};

// First frame from the start positions 43, 7, 20, 30: bases 159, 98, 128, 146. The green bar
// (bar 4, 146 to 160) is handled after the red one (159 to 173) and wins entries 159 and 160.
TEST_F(MoveBarsTest, FirstFrameFromTheStartPositions) {
    SetBarStartPositions();
    MoveBars();
    ExpectBar(YellowBarColours, 98);
    ExpectBar(BlueBarColours, 128);
    ExpectBar(GreenBarColours, 146);
    ExpectBar(RedBarColours, 159, 3, 15);  // entries 161 to 173
    EXPECT_EQ(44, BarPosition[0]);
    EXPECT_EQ(8, BarPosition[1]);
    EXPECT_EQ(21, BarPosition[2]);
    EXPECT_EQ(31, BarPosition[3]);
}

// Position 200 is lit at S[200] = 81 and wraps to 1; the next frame puts it out at 81 to 95
// and lights it at S[1] = 84, leaving 81 to 83 black.
TEST_F(MoveBarsTest, BarWrapsFromPositionTwoHundredToOne) {
    Place(200, 150, 151, 152);  // the others stay down at entries 1 to 16
    MoveBars();
    ExpectBar(RedBarColours, 81);
    EXPECT_EQ(1, BarPosition[0]);
    MoveBars();
    for (int entry = 81; entry <= 83; ++entry) EXPECT_EQ(kBlack, ReadDac(uint8_t(entry))) << entry;
    ExpectBar(RedBarColours, 84);
    EXPECT_EQ(2, BarPosition[0]);
}

TEST_F(MoveBarsTest, TwoBarsOnOneBaseShowTheLaterBar) {
    Place(100, 150, 100, 170);
    MoveBars();
    ExpectBar(BlueBarColours, 81);
}

// Bar 2 at 11 puts itself out at S[10] = 106 to 120, where bar 1 at 10 has just been lit, and
// relights at S[11] = 108: entries 106 and 107 end the frame black.
TEST_F(MoveBarsTest, LaterBarBlackensItsOldPlaceOverAnEarlierBar) {
    Place(10, 11, 150, 175);
    MoveBars();
    EXPECT_EQ(kBlack, ReadDac(106));
    EXPECT_EQ(kBlack, ReadDac(107));
    ExpectBar(YellowBarColours, 108);
}

// 200 frames bring every bar back to its start; entries from 176 on, among them the scroller's
// 181 and 194, are never written, and entry 0 neither.
TEST_F(MoveBarsTest, FullSwingReturnsAndLeavesHighEntriesAlone) {
    SetBarStartPositions();
    for (int frame = 0; frame < 200; ++frame) MoveBars();
    EXPECT_EQ(43, BarPosition[0]);
    EXPECT_EQ(7, BarPosition[1]);
    EXPECT_EQ(20, BarPosition[2]);
    EXPECT_EQ(30, BarPosition[3]);
    EXPECT_EQ(kUntouched, ReadDac(0));
    for (int entry = 176; entry < 256; ++entry)
        EXPECT_EQ(kUntouched, ReadDac(uint8_t(entry))) << entry;
}

}  // namespace
