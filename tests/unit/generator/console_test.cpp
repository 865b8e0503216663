// The console's print rule, the deferred scroll of the bottom row, the number format and the
// colour attribute, read back from the cells of text memory.
#include <string.h>

#include "generator_test.h"

namespace {

class Console : public GeneratorTest {
protected:
    void SetUp() override {
        GeneratorTest::SetUp();
        ClearScreen();
    }
    // Rows that start with their own row number, so a scroll shows in every row.
    void MarkRows() {
        for (int row = 1; row <= 25; ++row) {
            MoveCursor(row, 1);
            std::string mark = "row" + std::to_string(row);
            WriteText(View(mark));
        }
    }
};

// A text whose byte i is 'A' + i % 26, so every cell tells which byte of the text it holds.
std::string Pattern(int length) {
    std::string s;
    for (int i = 0; i < length; ++i) s += char('A' + i % 26);
    return s;
}

TEST_F(Console, PrintRulePlacesTextAndCursor) {
    struct Case {
        int row, column, length;       // cursor before, text length
        int first_row, first_column;   // where byte 1 lands
        int cursor_row, cursor_column; // cursor after
    };
    const Case cases[] = {
        // fits, fills the row exactly, starts on a new row when it does not fit
        {1, 1, 80, 1, 1, 2, 1},
        {1, 60, 21, 1, 60, 2, 1},
        {1, 60, 22, 2, 1, 2, 23},
        {1, 60, 30, 2, 1, 2, 31},
        // longer than a row: written from the cursor, wrapping at column 80
        {1, 60, 100, 1, 60, 2, 80},
        {3, 1, 81, 3, 1, 4, 2},
        // an empty text changes nothing
        {5, 7, 0, 5, 7, 5, 7},
        // the bottom row: a line end first scrolls the screen
        {25, 70, 20, 25, 1, 25, 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " column " << c.column << " length " << c.length);
        ClearScreen();
        MoveCursor(c.row, c.column);
        std::string text = Pattern(c.length);
        WriteText(View(text));
        if (c.length > 0) {
            EXPECT_EQ(CellCharacter(c.first_row, c.first_column), 'A');
        }
        EXPECT_EQ(CursorRow(), c.cursor_row);
        EXPECT_EQ(CursorColumn(), c.cursor_column);
    }
}

TEST_F(Console, ControlBytesAreGlyphs) {
    MoveCursor(2, 1);
    WriteText("\x07\x09\x0A\x0D\x1A\x00x");
    EXPECT_EQ(RowText(2).substr(0, 8), std::string("\x07\x09\x0A\x0D\x1A\x00x ", 8));
    EXPECT_EQ(CursorRow(), 2);
    EXPECT_EQ(CursorColumn(), 8);
}

TEST_F(Console, TextFillingTheBottomRowDefersItsScroll) {
    MarkRows();
    MoveCursor(25, 1);
    std::string full = Pattern(80);
    WriteText(View(full));
    // Nothing has moved yet: row 1 is still row 1.
    EXPECT_EQ(RowText(1).substr(0, 5), "row1 ");
    EXPECT_EQ(RowText(25), full);
    EXPECT_EQ(CursorRow(), 25);
    EXPECT_EQ(CursorColumn(), 80);
    // An empty text does not perform it either.
    WriteText("");
    EXPECT_EQ(RowText(1).substr(0, 5), "row1 ");
    // The next write scrolls first and goes on at column 1 of row 25.
    WriteText("x");
    EXPECT_EQ(RowText(1).substr(0, 5), "row2 ");
    EXPECT_EQ(RowText(24), full);
    EXPECT_EQ(RowText(25), "x" + std::string(79, ' '));
    EXPECT_EQ(CursorColumn(), 2);
}

TEST_F(Console, LineEndAfterDeferredScrollScrollsTwice) {
    MarkRows();
    MoveCursor(25, 1);
    std::string full = Pattern(80);
    WriteText(View(full));
    EndLine();
    EXPECT_EQ(RowText(1).substr(0, 5), "row3 ");
    EXPECT_EQ(RowText(23), full);
    EXPECT_EQ(RowText(24), std::string(80, ' '));
    EXPECT_EQ(RowText(25), std::string(80, ' '));
    EXPECT_EQ(CursorRow(), 25);
    EXPECT_EQ(CursorColumn(), 1);
}

TEST_F(Console, MovingTheCursorDropsADeferredScroll) {
    MarkRows();
    MoveCursor(25, 1);
    WriteText(View(Pattern(80)));
    MoveCursor(10, 5);
    WriteText("z");
    EXPECT_EQ(RowText(1).substr(0, 5), "row1 ");
    EXPECT_EQ(CellCharacter(10, 5), 'z');
}

TEST_F(Console, LongTextScrollsInsideTheBottomRow) {
    MarkRows();
    MoveCursor(24, 1);
    std::string text = Pattern(170);
    WriteText(View(text));
    // Rows 24 and 25 filled, one scroll for the third part: 160 bytes now in rows 23 and 24.
    EXPECT_EQ(RowText(1).substr(0, 5), "row2 ");
    EXPECT_EQ(RowText(23), text.substr(0, 80));
    EXPECT_EQ(RowText(24), text.substr(80, 80));
    EXPECT_EQ(RowText(25), text.substr(160) + std::string(70, ' '));
    EXPECT_EQ(CursorColumn(), 11);
}

TEST_F(Console, ExactRowThenLineEndLeavesAnEmptyRow) {
    MoveCursor(1, 1);
    WriteText(View(Pattern(80)));
    EndLine();
    EXPECT_EQ(CursorRow(), 3);
    EXPECT_EQ(CursorColumn(), 1);
}

TEST_F(Console, ScrolledInRowTakesTheCurrentColour) {
    MoveCursor(25, 1);
    SetColour(14, 1);
    EndLine();
    for (int column = 1; column <= 80; ++column) {
        EXPECT_EQ(CellCharacter(25, column), ' ');
        EXPECT_EQ(CellAttribute(25, column), 0x1E);
    }
}

TEST_F(Console, NumberFormat) {
    struct Case {
        const char* expected;
        int32_t number;
    };
    const Case cases[] = {
        {" 0 ", 0},
        {" 5 ", 5},
        {" 120 ", 120},
        {"-7 ", -7},
        {" 32767 ", 32767},
        {"-32768 ", -32768},
        // counts of very large quotes files
        {" 40000 ", 40000},
        {" 2147483647 ", 2147483647},
        {"-2147483648 ", INT32_MIN},
    };
    for (const Case& c : cases) {
        ClearScreen();
        WriteNumber(c.number);
        EXPECT_EQ(RowText(1).substr(0, strlen(c.expected) + 1), std::string(c.expected) + " ") << c.number;
    }
}

TEST_F(Console, NumberFollowsThePrintRuleWithBothBlanks) {
    MoveCursor(1, 78);
    WriteNumber(5);  // three bytes: fit into 78 to 80
    EXPECT_EQ(CellCharacter(1, 79), '5');
    MoveCursor(3, 79);
    WriteNumber(5);  // does not fit: starts on row 4
    EXPECT_EQ(CellCharacter(4, 2), '5');
}

TEST_F(Console, WritesUseTheColourAttribute) {
    SetColour(28);
    MoveCursor(1, 1);
    WriteText("ab");
    EXPECT_EQ(CellAttribute(1, 1), 0x8C);
    EXPECT_EQ(CellAttribute(1, 2), 0x8C);
    EXPECT_EQ(CellAttribute(1, 3), 0x07);  // left as ClearScreen made it
}

TEST_F(Console, SetColour) {
    struct Case {
        uint8_t expected;
        uint8_t before;
        int foreground, background;
    };
    const Case cases[] = {
        {0x8C, 0x07, 28, kColourUnchanged},  // blinking light red, background kept
        {0x9C, 0x17, 28, kColourUnchanged},
        {0x03, 0x8C, 3, kColourUnchanged},   // a plain foreground clears the blink bit
        {0x0F, 0x47, 15, 0},
        {0x17, 0x07, kColourUnchanged, 9},   // background 9 looks like 1
        {0x8F, 0x8F, kColourUnchanged, 8},   // foreground and blink kept
        {0x7F, 0x00, 31 - 16, 7},
    };
    for (const Case& c : cases) {
        SetColour((c.before & 0x0F) | ((c.before & 0x80) ? 16 : 0), (c.before >> 4) & 7);
        ASSERT_EQ(CurrentColourAttribute(), c.before);
        SetColour(c.foreground, c.background);
        EXPECT_EQ(CurrentColourAttribute(), c.expected) << c.foreground << " " << c.background;
    }
}

TEST_F(Console, OutOfRangeArgumentsRaiseFive) {
    SetColour(14, 0);
    EXPECT_EQ(ErrorOf([] { SetColour(32); }), 5);
    EXPECT_EQ(ErrorOf([] { SetColour(-1); }), 5);
    EXPECT_EQ(ErrorOf([] { SetColour(1, 16); }), 5);
    EXPECT_EQ(CurrentColourAttribute(), 0x0E);
    EXPECT_EQ(ErrorOf([] { MoveCursor(0, 1); }), 5);
    EXPECT_EQ(ErrorOf([] { MoveCursor(26, 1); }), 5);
    EXPECT_EQ(ErrorOf([] { MoveCursor(1, 81); }), 5);
    EXPECT_EQ(ErrorOf([] { MoveCursor(25, 80); }), 0);
}

TEST_F(Console, ClearScreenUsesTheColourAndHomesTheCursor) {
    MarkRows();
    MoveCursor(5, 5);
    WriteText("x");
    FarWrite8(MakeFarPtr(0xB800, 4000), 'z');  // the first byte past the screen
    SetColour(15, 1);
    ClearScreen();
    for (int row = 1; row <= 25; ++row) {
        SCOPED_TRACE(testing::Message() << "row " << row);
        EXPECT_EQ(RowText(row), std::string(80, ' '));
        int other_colours = 0;
        for (int column = 1; column <= 80; ++column) other_colours += CellAttribute(row, column) != 0x1F;
        EXPECT_EQ(other_colours, 0);
    }
    EXPECT_EQ(FarRead8(MakeFarPtr(0xB800, 4000)), 'z');
    EXPECT_EQ(CursorRow(), 1);
    EXPECT_EQ(CursorColumn(), 1);
}

}  // namespace

namespace {

using Display = GeneratorTest;

TEST_F(Display, TextModesStayAndOthersAreSwitchedAndGivenBack) {
    // Already colour text: nothing happens, the screen keeps its contents.
    MoveCursor(3, 3);
    WriteText("kept");
    SelectTextMode();
    EXPECT_EQ(RowText(3).substr(2, 4), "kept");
    RestoreDisplayMode();
    EXPECT_EQ(BiosGetVideoMode().mode, 3);
    EXPECT_EQ(RowText(3).substr(2, 4), "kept");

    // 40 columns stay 40 (in colour), monochrome text stays, everything else becomes 80-column
    // colour text; the end of the run goes back to the mode found at the start.
    struct Case {
        uint8_t start_mode, selected_mode;
    };
    const Case cases[] = {{0, 1}, {1, 1}, {2, 3}, {3, 3}, {7, 7}, {0x13, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << int(c.start_mode));
        BiosSetVideoMode(c.start_mode);
        BiosSetCursorPosition(4, 5);
        SelectTextMode();
        EXPECT_EQ(BiosGetVideoMode().mode, c.selected_mode);
        EXPECT_EQ(ScreenColumns(), c.selected_mode <= 1 ? 40 : 80);
        // A switch homes the cursor; no switch leaves it where it stood.
        bool switched = c.start_mode != c.selected_mode;
        EXPECT_EQ(CursorRow(), switched ? 1 : 5);
        RestoreDisplayMode();
        EXPECT_EQ(BiosGetVideoMode().mode, c.start_mode);
    }
    BiosSetVideoMode(3);
}

TEST_F(Display, MonochromeAdapterGetsMonochromeText) {
    // A graphics mode on a monochrome adapter (equipment word bits 5-4 = 11) goes to mode 7.
    BiosSetVideoMode(0x13);
    FarWrite8(MakeFarPtr(0x40, 0x10), uint8_t(FarRead8(MakeFarPtr(0x40, 0x10)) | 0x30));
    SelectTextMode();
    EXPECT_EQ(BiosGetVideoMode().mode, 7);
    RestoreDisplayMode();
    EXPECT_EQ(BiosGetVideoMode().mode, 0x13);
    BiosSetVideoMode(3);
}

TEST_F(Display, FortyColumnTextFollowsThePrintRuleAtItsOwnWidth) {
    BiosSetVideoMode(1);
    SelectTextMode();
    ClearScreen();
    // A 30-byte text at column 20 does not fit in 40 columns: it starts on row 2, whose first
    // cell is the 41st of text memory.
    MoveCursor(1, 20);
    WriteText(View(std::string(30, 'x')));
    EXPECT_EQ(FarRead8(MakeFarPtr(0xB800, 19 * 2)), ' ');
    EXPECT_EQ(FarRead8(MakeFarPtr(0xB800, 40 * 2)), 'x');
    EXPECT_EQ(FarRead8(MakeFarPtr(0xB800, 69 * 2)), 'x');
    EXPECT_EQ(CursorRow(), 2);
    EXPECT_EQ(CursorColumn(), 31);
    // A text of 40 bytes fills a row and leaves the cursor at the start of the next one.
    MoveCursor(5, 1);
    WriteText(View(std::string(40, 'y')));
    EXPECT_EQ(CursorRow(), 6);
    EXPECT_EQ(CursorColumn(), 1);
    // A line end in row 25 moves every 40-cell row up by one.
    MoveCursor(25, 1);
    WriteText("bottom");
    EndLine();
    EXPECT_EQ(FarRead8(MakeFarPtr(0xB800, 23 * 40 * 2)), 'b');
    EXPECT_EQ(FarRead8(MakeFarPtr(0xB800, 24 * 40 * 2)), ' ');
    EXPECT_EQ(FarRead8(MakeFarPtr(0xB800, 3 * 40 * 2)), 'y');  // row 5 is now row 4
    EXPECT_EQ(ErrorOf([] { MoveCursor(1, 41); }), 5);
    EXPECT_EQ(ErrorOf([] { MoveCursor(1, 40); }), 0);
    // The whole 40 x 25 screen (2,000 bytes) clears, nothing beyond it.
    FarWrite8(MakeFarPtr(0xB800, 2000), 'z');
    SetColour(14, 1);
    ClearScreen();
    EXPECT_EQ(FarRead8(MakeFarPtr(0xB800, 999 * 2 + 1)), 0x1E);
    EXPECT_EQ(FarRead8(MakeFarPtr(0xB800, 2000)), 'z');
    BiosSetVideoMode(3);
}

TEST_F(Display, MonochromeTextIsWrittenAtB000) {
    BiosSetVideoMode(7);
    SelectTextMode();
    EXPECT_EQ(BiosGetVideoMode().mode, 7);
    ClearScreen();
    MoveCursor(1, 1);
    WriteText("mono");
    EXPECT_EQ(FarRead8(MakeFarPtr(0xB000, 0)), 'm');
    EXPECT_EQ(FarRead8(MakeFarPtr(0xB000, 6)), 'o');
    BiosSetVideoMode(3);
}

}  // namespace
