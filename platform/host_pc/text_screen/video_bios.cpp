// The video BIOS of the host PC (int 10h, page 0): mode set, cursor, character output. Text
// modes work on the emulated text memory and the BIOS data area at 0040h; in mode 13h the
// characters go to the graphics side, which draws them into A000h.
#include <string.h>

#include "text_screen.h"

namespace host::board {

uint8_t BdaRead8(uint16_t offset) { return Memory()[(kBdaSegment << 4) + offset]; }
void BdaWrite8(uint16_t offset, uint8_t value) { Memory()[(kBdaSegment << 4) + offset] = value; }

}  // namespace host::board

namespace host::text_screen {

using namespace host::board;

namespace {

void BdaWrite16(uint16_t offset, uint16_t value) {
    BdaWrite8(offset, uint8_t(value));
    BdaWrite8(uint16_t(offset + 1), uint8_t(value >> 8));
}

constexpr uint32_t kTextBufferBytes = 0x8000;  // what a mode set clears
constexpr uint32_t kTextPageBytes = 0x1000;    // of which it blanks at once (board.h)
constexpr uint32_t kFrameBufferBytes = 0x10000;

bool IsTextMode(uint8_t mode) { return mode <= 3 || mode == 7; }

uint8_t Mode() { return BdaRead8(kBdaVideoMode); }
int Columns() { return BdaRead8(kBdaColumns) ? BdaRead8(kBdaColumns) : 80; }
int Rows() { return BdaRead8(kBdaRowsMinusOne) + 1; }

uint32_t TextBase() { return Mode() == 7 ? 0xB0000 : 0xB8000; }
uint8_t* TextMemory() { return Memory() + TextBase(); }

// Text memory from its start, made for use (the pages a mode set leaves are blanked then).
uint8_t* TextMemoryInUse(uint32_t count_bytes) {
    MemoryInUse(TextBase(), count_bytes);
    return TextMemory();
}

// The cell at row, column of page 0; nullptr outside the text buffer.
uint8_t* Cell(int row, int column) {
    uint32_t offset = uint32_t(row * Columns() + column) * 2;
    return offset + 1 < kTextBufferBytes ? TextMemoryInUse(offset + 2) + offset : nullptr;
}

void SetCursor(int row, int column) {
    BdaWrite8(kBdaCursor, uint8_t(column));
    BdaWrite8(kBdaCursor + 1, uint8_t(row));
}

// One line up: text rows move up and the new bottom row is blank in the given attribute; in
// mode 13h the picture moves up by one character row (8 lines) and the bottom fills with 0.
void ScrollUp(uint8_t attribute) {
    if (!IsTextMode(Mode())) {
        uint8_t* frame = Memory() + 0xA0000;
        memmove(frame, frame + 320 * 8, 320 * 192);
        memset(frame + 320 * 192, 0, 320 * 8);
        return;
    }
    int columns = Columns();
    int rows = Rows();
    uint8_t* text = TextMemoryInUse(uint32_t(rows * columns * 2));
    memmove(text, text + columns * 2, size_t((rows - 1) * columns * 2));
    for (int c = 0; c < columns; ++c) {
        uint8_t* cell = text + ((rows - 1) * columns + c) * 2;
        cell[0] = ' ';
        cell[1] = attribute;
    }
}

}  // namespace

bool InTextMode() { return IsTextMode(Mode()); }

TextScreen CurrentTextScreen() {
    bool text = InTextMode();
    TextScreen screen;
    screen.columns = text ? Columns() : 80;
    screen.rows = text ? Rows() : 25;
    if (uint32_t(screen.rows * screen.columns * 2) > kTextBufferBytes) screen.rows = 25;
    uint32_t base = text ? TextBase() : 0xB8000;
    MemoryInUse(base, uint32_t(screen.rows * screen.columns * 2));
    screen.cells = Memory() + base;
    screen.cursor_column = BdaRead8(kBdaCursor);
    screen.cursor_row = BdaRead8(kBdaCursor + 1);
    return screen;
}

}  // namespace host::text_screen

using namespace host::text_screen;

BiosVideoMode BiosGetVideoMode() {
    BusAccess();
    return BiosVideoMode{BdaRead8(kBdaVideoMode), BdaRead8(kBdaColumns), BdaRead8(kBdaActivePage)};
}

// Bit 7 of the mode keeps the memory as it is, as on a VGA. Modes other than the text modes
// and 13h are not there: the call then changes nothing, as a BIOS without the mode does.
void BiosSetVideoMode(uint8_t mode_and_flag) {
    BusAccess();
    uint8_t mode = mode_and_flag & 0x7F;
    bool keep_memory = (mode_and_flag & 0x80) != 0;
    if (!IsTextMode(mode) && mode != 0x13) return;
    if (Mode() == 0x13 && mode != 0x13) GraphicsModeLeft();
    bool wide = mode >= 2;
    BdaWrite8(kBdaVideoMode, mode);
    BdaWrite16(kBdaColumns, mode == 0x13 ? 40 : wide ? 80 : 40);
    BdaWrite16(kBdaPageSize, mode == 0x13 ? 0x2000 : wide ? 0x1000 : 0x800);
    BdaWrite16(kBdaPageOffset, 0);
    for (int i = 0; i < 16; ++i) BdaWrite8(uint16_t(kBdaCursor + i), 0);
    BdaWrite8(kBdaActivePage, 0);
    BdaWrite16(kBdaCrtcPort, mode == 7 ? 0x3B4 : 0x3D4);
    BdaWrite8(kBdaRowsMinusOne, 24);
    BdaWrite16(kBdaCharHeight, mode == 0x13 ? 8 : 16);
    uint16_t equipment = uint16_t(BdaRead8(kBdaEquipment) | (BdaRead8(kBdaEquipment + 1) << 8));
    equipment = uint16_t((equipment & ~0x30) | (mode == 7 ? 0x30 : 0x20));
    BdaWrite16(kBdaEquipment, equipment);
    if (mode == 0x13) {
        if (!keep_memory) memset(Memory() + 0xA0000, 0, kFrameBufferBytes);
        GraphicsModeEntered();
        return;
    }
    BdaWrite8(kBdaCursorStart, mode == 7 ? 0x0B : 0x06);
    BdaWrite8(kBdaCursorEnd, mode == 7 ? 0x0C : 0x07);
    if (!keep_memory) {
        uint32_t base = mode == 7 ? 0xB0000 : 0xB8000;
        BlankOnFirstUse(base + kTextPageBytes, base + kTextBufferBytes);
        uint8_t* text = Memory() + base;
        for (uint32_t i = 0; i < kTextPageBytes; i += 2) {
            text[i] = ' ';
            text[i + 1] = 0x07;
        }
    }
}

void BiosSetCursorShape(uint8_t start_line, uint8_t end_line) {
    BusAccess();
    BdaWrite8(kBdaCursorStart, start_line);
    BdaWrite8(kBdaCursorEnd, end_line);
}

BiosCursor BiosGetCursor() {
    BusAccess();
    return BiosCursor{BdaRead8(kBdaCursor + 1), BdaRead8(kBdaCursor), BdaRead8(kBdaCursorStart),
                      BdaRead8(kBdaCursorEnd)};
}

void BiosSetCursorPosition(uint8_t row, uint8_t column) {
    BusAccess();
    SetCursor(row, column);
}

// The cells follow each other in memory, so a count beyond the row goes on in the next one.
void BiosWriteCharacterAttribute(uint8_t character, uint8_t attribute, uint16_t count) {
    BusAccess();
    int row = BdaRead8(kBdaCursor + 1);
    int column = BdaRead8(kBdaCursor);
    if (!InTextMode()) {
        for (int cell = row * 40 + column, end = cell + count; cell < end && cell < 40 * 25; ++cell)
            GraphicsDrawCharacter(uint8_t(cell / 40), uint8_t(cell % 40), character, attribute);
        return;
    }
    for (uint16_t i = 0; i < count; ++i) {
        uint8_t* cell = Cell(row, column + i);
        if (!cell) break;
        cell[0] = character;
        cell[1] = attribute;
    }
}

void BiosTeletype(uint8_t character, uint8_t colour) {
    BusAccess();
    bool text = InTextMode();
    int columns = text ? Columns() : 40;
    int rows = Rows();
    int row = BdaRead8(kBdaCursor + 1);
    int column = BdaRead8(kBdaCursor);
    switch (character) {
        case 7:
            RingTerminalBell();
            return;
        case 8:
            if (column > 0) SetCursor(row, column - 1);
            return;
        case 13:
            SetCursor(row, 0);
            return;
        case 10:
            break;
        default:
            if (text) {
                if (uint8_t* cell = Cell(row, column)) cell[0] = character;
            } else {
                GraphicsDrawCharacter(uint8_t(row), uint8_t(column), character, colour);
            }
            if (++column < columns) {
                SetCursor(row, column);
                return;
            }
            column = 0;
            break;
    }
    // A new line: at the bottom the screen moves up, in the attribute of the cell at the cursor.
    if (row + 1 < rows) {
        SetCursor(row + 1, column);
        return;
    }
    uint8_t* cell = text ? Cell(row, column < columns ? column : 0) : nullptr;
    ScrollUp(cell ? cell[1] : 0x07);
    SetCursor(rows - 1, column);
}

uint8_t BiosDisplayCombination() {
    BusAccess();
    return VgaPresent() ? 0x1A : 0x00;
}

FarPtr BiosGetFontPointer(uint8_t font) {
    BusAccess();
    if (font == 3) return FarPtr{0xF000, 0xFA6E};
    if (font == 4) return HighFontPointer();
    return FarPtr{0, 0};
}

// int 16h: the keyboard is a device the BIOS reads.
bool BiosKeystrokeWaiting() {
    BusAccess(Access::kDeviceRead);
    return KeystrokeWaiting();
}

uint16_t BiosReadKeystroke() {
    BusAccess(Access::kDeviceRead);
    return ReadKeystroke();
}
