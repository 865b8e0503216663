// The final text screen as the host shows it (plain text for logs, ANSI for terminals) and the
// 4,002-byte text dump.
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "host_common/cp437.h"
#include "test_machine.h"

using namespace host::board;
using namespace host::dos;
using namespace host::text_screen;

namespace {

// An 80 x 25 screen of blanks in attribute 7, filled by the test.
struct Screen {
    uint8_t cells[25 * 80 * 2];
    Screen() {
        for (int i = 0; i < 25 * 80; ++i) {
            cells[2 * i] = ' ';
            cells[2 * i + 1] = 0x07;
        }
    }
    void Put(int row, int column, const char* text, uint8_t attribute = 0x07) {
        for (int i = 0; text[i]; ++i) {
            cells[(row * 80 + column + i) * 2] = uint8_t(text[i]);
            cells[(row * 80 + column + i) * 2 + 1] = attribute;
        }
    }
    host::text_screen::TextScreen View(int cursor_row = 0, int cursor_column = 0) const {
        return host::text_screen::TextScreen{cells, 25, 80, cursor_row, cursor_column};
    }
};

TEST(RenderPlainText, DropsTrailingBlanksAndEmptyBottomRows) {
    Screen s;
    s.Put(0, 0, "\xC9\xCD\xCD\xBB  ");
    s.Put(1, 10, "Gr\x81\xE1" "e \x01\x7F\xFF");
    s.Put(3, 0, "x\0", 0x1E);
    s.Put(3, 79, "\xFF");  // a no-break space is no trailing blank
    s.cells[3 * 160 + 2] = 0;  // nor is NUL a character: it shows as a blank
    s.cells[3 * 160 + 4] = 'y';
    s.Put(6, 0, "    ", 0x70);  // coloured blanks carry nothing in a log
    std::string expected =
        "\u2554\u2550\u2550\u2557\n"
        "          Gr\u00FC\u00DFe \u263A\u2302\u00A0\n"
        "\n"
        "x y" + std::string(76, ' ') + "\u00A0\n";
    EXPECT_EQ(expected, host::text_screen::RenderPlainText(s.View(20, 5)));
    EXPECT_EQ("", host::text_screen::RenderPlainText(Screen().View()));
}

TEST(RenderAnsi, DrawsColouredRowsAndLeavesTheCursorWhereDosHasIt) {
    Screen s;
    s.Put(0, 0, "Hi", 0x9E);     // blinking yellow on blue
    s.Put(2, 78, "  ", 0x40);    // blanks on red still show
    std::string out = host::text_screen::RenderAnsi(s.View(5, 3));
    EXPECT_EQ(0u, out.find("\x1b[0;93;44;5mHi\x1b[0;37;40m   "));
    // three rows drawn, then two empty lines down to the cursor row, then its column
    EXPECT_NE(std::string::npos, out.find("\x1b[0;30;41m  \x1b[0m\r\n\r\n\r\n\x1b[4G"));
    EXPECT_EQ(out.size() - strlen("\x1b[4G"), out.rfind("\x1b[4G"));
    int lines = 0;
    for (size_t i = out.find("\r\n"); i != std::string::npos; i = out.find("\r\n", i + 1)) ++lines;
    EXPECT_EQ(5, lines);
    // A cursor inside the drawn rows: the terminal continues on the line after them.
    std::string inside = host::text_screen::RenderAnsi(s.View(1, 10));
    EXPECT_EQ(inside.size() - 6, inside.rfind("\x1b[0m\r\n"));
    EXPECT_EQ("", host::text_screen::RenderAnsi(Screen().View()));
    // A narrow terminal gets the left part of each row.
    s.Put(0, 0, "0123456789", 0x07);
    std::string narrow = host::text_screen::RenderAnsi(s.View(1, 10), 8);
    EXPECT_EQ(0u, narrow.find("\x1b[0;37;40m01234567\x1b[0m\r\n"));
}

// NO_COLOR: the same rows and cursor, without a single colour sequence.
TEST(RenderAnsi, WithoutColoursWritesNoColourSequence) {
    Screen s;
    s.Put(0, 0, "Hi", 0x9E);
    s.Put(2, 78, "  ", 0x40);
    std::string out = host::text_screen::RenderAnsi(s.View(5, 3), 0, false);
    EXPECT_EQ(std::string::npos, out.find("\x1b[0"));
    EXPECT_EQ(0u, out.find("Hi" + std::string(78, ' ') + "\r\n"));
    EXPECT_EQ(out.size() - strlen("\r\n\r\n\x1b[4G"), out.rfind("\r\n\r\n\x1b[4G"));
}

TEST(Cp437ToUtf8, ShowsTheGlyphsOfThePc) {
    const std::pair<uint8_t, const char*> cases[] = {
        {0x00, " "}, {0x01, "\u263A"}, {0x07, "\u2022"}, {0x0A, "\u25D9"}, {0x0D, "\u266A"},
        {0x1A, "\u2192"}, {'A', "A"}, {0x7F, "\u2302"}, {0x80, "\u00C7"}, {0x8E, "\u00C4"},
        {0xB0, "\u2591"}, {0xCD, "\u2550"}, {0xDB, "\u2588"}, {0xE1, "\u00DF"}, {0xFE, "\u25A0"},
        {0xFF, "\u00A0"},
    };
    for (const auto& [code, text] : cases) EXPECT_EQ(std::string_view(text), cp437::Utf8Of(code)) << int(code);
}

class TextDump : public HostMachine {};

TEST_F(TextDump, IsTextMemoryThenCursorColumnAndRow) {
    BiosSetCursorPosition(24, 79);
    BiosWriteCharacterAttribute('Z', 0x4F, 1);
    BiosSetCursorPosition(12, 34);
    BiosWriteCharacterAttribute('A', 0x1E, 1);
    std::string dump = host::dos::TextDumpBytes();
    ASSERT_EQ(4002u, dump.size());
    EXPECT_EQ('A', dump[(12 * 80 + 34) * 2]);
    EXPECT_EQ('\x1E', dump[(12 * 80 + 34) * 2 + 1]);
    EXPECT_EQ('Z', dump[3998]);
    EXPECT_EQ('\x4F', dump[3999]);
    EXPECT_EQ(34, dump[4000]);
    EXPECT_EQ(12, dump[4001]);
    EXPECT_EQ(' ', dump[0]);
    EXPECT_EQ(7, dump[1]);

    BiosSetVideoMode(7);  // the monochrome screen lies at B000h
    BiosWriteCharacterAttribute('M', 0x70, 1);
    dump = host::dos::TextDumpBytes();
    EXPECT_EQ('M', dump[0]);
    EXPECT_EQ(0x70, dump[1]);
    EXPECT_EQ(0, dump[4000]);
}

TEST_F(TextDump, IsWrittenAtExitAlsoInGraphicsMode) {
    std::string path = folder + "/dump.bin";
    setenv("PC_TEXT_DUMP", path.c_str(), 1);
    BiosTeletype('Q', 0);
    FarWrite8(MakeFarPtr(0xB800, 2), 'R');
    BiosSetVideoMode(0x13);
    // The exit writes the dump, shows nothing for a graphics mode and ends with the status.
    EXPECT_EXIT(DosExit(3), ::testing::ExitedWithCode(3), "");
    unsetenv("PC_TEXT_DUMP");
    std::string dump = ReadHostFile(path);
    ASSERT_EQ(4002u, dump.size());
    EXPECT_EQ('Q', dump[0]);
    EXPECT_EQ('R', dump[2]);
    EXPECT_EQ(0, dump[4000]);  // the mode set put the cursor home
}

}  // namespace
