// The picture fitted to a terminal in half-block cells.
#include <string>
#include <vector>

#include "platform/host_pc/presenters/terminal_layout.h"
#include "vga_fixture.h"

namespace {

using host::presenters::TerminalLayout;

TEST(TerminalPicture, FitsAt4To3WithCellsTwiceAsTallAsWide) {
    struct Case {
        int columns, rows, left, top;
        int terminal_columns, terminal_rows;
    } cases[] = {
        {64, 24, 8, 0, 80, 24},     // height decides
        {80, 30, 0, 10, 80, 50},    // width decides
        {133, 50, 33, 0, 200, 50},
        {8, 3, 0, 0, 8, 3},
    };
    for (const Case& c : cases) {
        TerminalLayout layout = host::presenters::FitPicture(c.terminal_columns, c.terminal_rows);
        EXPECT_EQ(c.columns, layout.columns) << c.terminal_columns << "x" << c.terminal_rows;
        EXPECT_EQ(c.rows, layout.rows) << c.terminal_columns << "x" << c.terminal_rows;
        EXPECT_EQ(c.left, layout.left) << c.terminal_columns << "x" << c.terminal_rows;
        EXPECT_EQ(c.top, layout.top) << c.terminal_columns << "x" << c.terminal_rows;
    }
}

class TerminalCells : public VgaTest {
protected:
    std::vector<uint8_t> pixels = std::vector<uint8_t>(64000, 0);
    std::vector<uint8_t> dac = std::vector<uint8_t>(768, 0);
};

// Upper half of the picture colour 1 (red), lower half colour 2 (blue), on 4 x 2 cells.
TEST_F(TerminalCells, EachHalfCellAveragesItsPixels) {
    for (int i = 0; i < 32000; ++i) pixels[i] = 1;
    for (int i = 32000; i < 64000; ++i) pixels[i] = 2;
    dac[3] = 63;
    dac[8] = 63;
    for (int x = 0; x < 40; ++x) pixels[x] = 0;  // 40 black pixels of the first half cell's 4,000
    TerminalLayout layout{4, 2, 0, 0};
    std::vector<uint32_t> colours = host::presenters::HalfCellColours(pixels.data(), dac.data(), layout);
    ASSERT_EQ(16u, colours.size());  // 4 lines of half cells, 4 across
    EXPECT_EQ(0xFC0000u, colours[0]);  // 255 x 3,960 / 4,000 = 252.45
    EXPECT_EQ(0xFF0000u, colours[1]);
    EXPECT_EQ(0xFF0000u, colours[4]);  // line 1 of 4: still the upper half of the picture
    EXPECT_EQ(0x0000FFu, colours[8]);
}

// Frame after frame the picture averages again only what changed, and always gives what the
// whole average gives: after a palette change, a pixel change, nothing, a new layout.
TEST_F(TerminalCells, UpdatesGiveTheWholeAverage) {
    for (int i = 0; i < 64000; ++i) pixels[i] = uint8_t(i / 320 + 1);  // row y in colour y + 1
    for (int i = 0; i < 768; ++i) dac[i] = uint8_t(i * 7 % 64);
    host::presenters::HalfCellPicture picture;
    TerminalLayout layout = host::presenters::FitPicture(160, 50);
    struct Step {
        const char* what;
        void (*change)(std::vector<uint8_t>& pixels, std::vector<uint8_t>& dac);
        int columns, rows;
    } steps[] = {
        {"the first frame", [](std::vector<uint8_t>&, std::vector<uint8_t>&) {}, 160, 50},
        {"an entry of row 40 changed", [](std::vector<uint8_t>&, std::vector<uint8_t>& d) { d[3 * 41] = 63; }, 160, 50},
        {"pixels of row 170 changed", [](std::vector<uint8_t>& p, std::vector<uint8_t>&) { p[170 * 320 + 7] = 200; }, 160, 50},
        {"nothing changed", [](std::vector<uint8_t>&, std::vector<uint8_t>&) {}, 160, 50},
        {"an entry no pixel shows", [](std::vector<uint8_t>&, std::vector<uint8_t>& d) { d[3 * 250] = 1; }, 160, 50},
        {"another layout", [](std::vector<uint8_t>&, std::vector<uint8_t>&) {}, 80, 24},
    };
    for (const Step& step : steps) {
        step.change(pixels, dac);
        layout = host::presenters::FitPicture(step.columns, step.rows);
        EXPECT_EQ(host::presenters::HalfCellColours(pixels.data(), dac.data(), layout),
                  picture.Update(pixels.data(), dac.data(), layout))
            << step.what;
    }
}

size_t HalfBlocks(const std::string& out) {
    size_t count = 0;
    for (size_t at = 0; (at = out.find("\xE2\x96\x80", at)) != std::string::npos; at += 3) ++count;
    return count;
}

TEST_F(TerminalCells, OnlyChangedCellsAreDrawnAgain) {
    TerminalLayout layout{4, 2, 10, 5};
    std::vector<uint32_t> before(16, 0x000000), after = before;
    std::string all = host::presenters::DrawCells(before, {}, layout);
    EXPECT_EQ(8u, HalfBlocks(all));
    EXPECT_EQ(0u, all.find("\x1b[6;11H\x1b[38;2;0;0;0m\x1b[48;2;0;0;0m\xE2\x96\x80"));

    after[3 * 4 + 3] = 0x102030;  // the lower half of the cell in row 1, column 3
    std::string changed = host::presenters::DrawCells(after, before, layout);
    EXPECT_EQ("\x1b[7;14H\x1b[38;2;0;0;0m\x1b[48;2;16;32;48m\xE2\x96\x80", changed);
    EXPECT_EQ("", host::presenters::DrawCells(after, after, layout));
}

}  // namespace
