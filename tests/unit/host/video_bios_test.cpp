// The text side of the video BIOS: mode set, cursor, character writes, teletype with scrolling.
#include "test_machine.h"

namespace {

class VideoBios : public HostMachine {
protected:
    uint8_t CharAt(int row, int column) { return FarRead8(MakeFarPtr(0xB800, uint16_t((row * 80 + column) * 2))); }
    uint8_t AttributeAt(int row, int column) {
        return FarRead8(MakeFarPtr(0xB800, uint16_t((row * 80 + column) * 2 + 1)));
    }
    void Type(const char* text) {
        while (*text) BiosTeletype(uint8_t(*text++), 0);
    }
    std::pair<int, int> Cursor() { return {BiosGetCursor().row, BiosGetCursor().column}; }
};

TEST_F(VideoBios, StartsInMode3WithABlankScreen) {
    BiosVideoMode mode = BiosGetVideoMode();
    EXPECT_EQ(3, mode.mode);
    EXPECT_EQ(80, mode.columns);
    EXPECT_EQ(0, mode.page);
    EXPECT_EQ(24, FarRead8(MakeFarPtr(0x40, 0x84)));
    BiosCursor cursor = BiosGetCursor();
    EXPECT_EQ(0, cursor.row);
    EXPECT_EQ(0, cursor.column);
    EXPECT_EQ(6, cursor.start_line);
    EXPECT_EQ(7, cursor.end_line);
    for (uint16_t i = 0; i < 4000; i += 2) ASSERT_EQ(0x0720, FarRead16(MakeFarPtr(0xB800, i))) << i;
}

TEST_F(VideoBios, ModeSetClearsAndHomesTheCursor) {
    BiosSetCursorPosition(10, 20);
    BiosSetCursorShape(0x20, 0);
    BiosWriteCharacterAttribute('x', 0x1F, 100);
    BiosSetVideoMode(0x13);
    EXPECT_EQ(0x13, BiosGetVideoMode().mode);
    EXPECT_EQ(40, BiosGetVideoMode().columns);
    EXPECT_EQ(0, BiosGetCursor().row);
    BiosSetVideoMode(3);
    EXPECT_EQ(3, BiosGetVideoMode().mode);
    EXPECT_EQ(' ', CharAt(10, 20));
    EXPECT_EQ(7, AttributeAt(10, 20));
    EXPECT_EQ(6, BiosGetCursor().start_line);
    BiosSetVideoMode(0x42);  // no such mode: nothing changes
    EXPECT_EQ(3, BiosGetVideoMode().mode);
}

TEST_F(VideoBios, ModeSetBlanksAllOfTextMemoryWhereverItIsFirstUsed) {
    // The pages past the first are blanked when first used: by a read, a copy from them, a
    // write beside them, the host's own look at a screen of 50 rows, or the next mode set.
    auto all_blank = [](uint16_t segment) {
        for (uint32_t i = 0; i < 0x8000; i += 2)
            if (FarRead16(MakeFarPtr(segment, uint16_t(i))) != 0x0720) return false;
        return true;
    };
    for (uint16_t at : {0x0FFE, 0x1000, 0x4000, 0x7FFE}) FarWrite16(MakeFarPtr(0xB800, at), 0x1F78);
    BiosSetVideoMode(3);
    EXPECT_EQ(0x0720, FarRead16(MakeFarPtr(0xB800, 0x7FFE)));
    EXPECT_TRUE(all_blank(0xB800));

    FarWrite16(MakeFarPtr(0xB800, 0x5000), 0x1F78);
    BiosSetVideoMode(3);
    FarCopy(MakeFarPtr(0xB800, 0), MakeFarPtr(0xB800, 0x5000), 2);
    EXPECT_EQ(0x0720, FarRead16(MakeFarPtr(0xB800, 0)));

    FarWrite16(MakeFarPtr(0xB800, 0x2000), 0x1F78);
    BiosSetVideoMode(3);
    FarWrite8(MakeFarPtr(0xB800, 0x0FFF), 0x07);
    FarWrite8(MakeFarPtr(0xB000, 0x0000), 0x41);
    BiosSetVideoMode(7);
    EXPECT_TRUE(all_blank(0xB000));
    EXPECT_TRUE(all_blank(0xB800));

    BiosSetVideoMode(3);
    FarWrite8(MakeFarPtr(0x40, 0x84), 49);
    host::text_screen::TextScreen screen = host::text_screen::CurrentTextScreen();
    ASSERT_EQ(50, screen.rows);
    for (int i = 0; i < 50 * 80 * 2; i += 2) ASSERT_EQ(' ', screen.cells[i]) << i;
}

TEST_F(VideoBios, WriteCharacterAttributeFillsOnAndKeepsTheCursor) {
    BiosSetCursorPosition(1, 78);
    BiosWriteCharacterAttribute('#', 0x4E, 4);
    EXPECT_EQ('#', CharAt(1, 78));
    EXPECT_EQ('#', CharAt(2, 1));
    EXPECT_EQ(0x4E, AttributeAt(2, 1));
    EXPECT_EQ(' ', CharAt(2, 2));
    EXPECT_EQ(std::make_pair(1, 78), Cursor());
    BiosSetCursorPosition(24, 79);
    BiosWriteCharacterAttribute('!', 0x07, 500);  // stops at the end of text memory
    EXPECT_EQ('!', CharAt(24, 79));
}

TEST_F(VideoBios, TeletypeActsOnControlsAndKeepsAttributes) {
    BiosWriteCharacterAttribute(' ', 0x1E, 80);
    Type("ab\x08" "c\r" "d\x07" "\n");
    EXPECT_EQ('d', CharAt(0, 0));
    EXPECT_EQ('c', CharAt(0, 1));
    EXPECT_EQ(0x1E, AttributeAt(0, 0));  // the cell keeps its attribute
    EXPECT_EQ(std::make_pair(1, 1), Cursor());
    Type("\r\x08");  // backspace at column 0 stays
    EXPECT_EQ(std::make_pair(1, 0), Cursor());
    Type(std::string(80, 'w').c_str());  // a full row wraps to the next
    EXPECT_EQ(std::make_pair(2, 0), Cursor());
}

TEST_F(VideoBios, TeletypeScrollsAtTheBottom) {
    for (int row = 0; row < 25; ++row) {
        BiosSetCursorPosition(uint8_t(row), 0);
        Type(std::string(1, char('A' + row)).c_str());
    }
    BiosSetCursorPosition(24, 79);
    BiosWriteCharacterAttribute(' ', 0x30, 1);
    Type("z");  // the last cell: the screen moves up one row
    EXPECT_EQ(std::make_pair(24, 0), Cursor());
    EXPECT_EQ('B', CharAt(0, 0));
    EXPECT_EQ('Y', CharAt(23, 0));
    EXPECT_EQ('z', CharAt(23, 79));
    EXPECT_EQ(' ', CharAt(24, 0));
    Type("\n");
    EXPECT_EQ('C', CharAt(0, 0));
    EXPECT_EQ(std::make_pair(24, 0), Cursor());
}

TEST_F(VideoBios, TeletypeInMode13hUsesFortyColumnsAndScrollsThePicture) {
    BiosSetVideoMode(0x13);
    FarWrite8(MakeFarPtr(0xA000, 320 * 8 + 5), 42);     // first line of the second text row
    FarWrite8(MakeFarPtr(0xA000, 320 * 199), 9);        // last line
    BiosSetCursorPosition(24, 38);
    Type("xy");  // the end of the last row: the picture moves up by 8 lines
    EXPECT_EQ(std::make_pair(24, 0), Cursor());
    EXPECT_EQ(42, FarRead8(MakeFarPtr(0xA000, 5)));
    EXPECT_EQ(9, FarRead8(MakeFarPtr(0xA000, 320 * 191)));
    EXPECT_EQ(0, FarRead8(MakeFarPtr(0xA000, 320 * 199)));
    EXPECT_EQ(' ', CharAt(0, 0));  // text memory is not touched
}

TEST_F(VideoBios, FontsAndDisplayCombination) {
    FarPtr low = BiosGetFontPointer(3);
    EXPECT_EQ(0xF000, low.segment);
    EXPECT_EQ(0xFA6E, low.offset);
    EXPECT_EQ(0x00, BiosDisplayCombination());  // no VGA in a text-only build
}

}  // namespace
