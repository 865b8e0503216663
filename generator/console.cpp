// The text console: cells in text memory written by the print rule, the deferred scroll of the
// bottom row, the number format, colours and the cursor (kept by the video BIOS).
#include "console.h"
#include "platform/pc.h"
#include "support_internal.h"

namespace {

uint8_t colour_attribute = 7;
// Set when the last byte of a write filled column 80 of row 25: the scroll that this calls for
// waits for the next write or line end, so a full screen can stand without losing its top row.
bool scroll_deferred = false;

struct Position {
    int row;     // 1-25
    int column;  // 1 to ScreenColumns()
};

uint8_t VideoMode() { return FarRead8(MakeFarPtr(0x40, 0x49)); }  // BIOS data area 0040:0049

// Mode 7 keeps its text at B000h, the colour modes at B800h.
uint16_t TextMemorySegment() { return VideoMode() == 7 ? 0xB000 : 0xB800; }

Position CursorPosition() {
    BiosCursor cursor = BiosGetCursor();
    Position p{cursor.row + 1, cursor.column + 1};
    int columns = ScreenColumns();
    if (p.row > kScreenRows) p.row = kScreenRows;
    if (p.column > columns) p.column = columns;
    return p;
}

void PlaceCursor(Position p) { BiosSetCursorPosition(uint8_t(p.row - 1), uint8_t(p.column - 1)); }

void PutCell(uint16_t segment, int columns, Position p, uint8_t byte) {
    uint16_t offset = uint16_t(((p.row - 1) * columns + (p.column - 1)) * 2);
    FarWrite16(MakeFarPtr(segment, offset), uint16_t(byte | (colour_attribute << 8)));
}

// Rows 2 to 25 move up one row; row 25 becomes blanks in the current colour.
void ScrollUp() {
    uint16_t segment = TextMemorySegment();
    int columns = ScreenColumns();
    uint16_t row_bytes = uint16_t(columns * 2);
    FarCopy(MakeFarPtr(segment, 0), MakeFarPtr(segment, row_bytes), uint16_t((kScreenRows - 1) * row_bytes));
    for (int column = 1; column <= columns; ++column)
        PutCell(segment, columns, Position{kScreenRows, column}, ' ');
}

void PerformDeferredScroll() {
    if (!scroll_deferred) return;
    scroll_deferred = false;
    ScrollUp();
    PlaceCursor(Position{kScreenRows, 1});
}

Position NextRow(Position p) {
    if (p.row < kScreenRows) return Position{p.row + 1, 1};
    ScrollUp();
    return Position{kScreenRows, 1};
}

// The print rule for WriteText and WriteNumber.
void PrintBytes(const char* bytes, int32_t length) {
    if (BreakFlagTake()) EndProgram();
    if (length <= 0) return;
    PerformDeferredScroll();
    Position p = CursorPosition();
    int columns = ScreenColumns();
    // A text that would fit on an empty row starts on one; a longer one wraps where it stands.
    if (p.column + length - 1 > columns && length <= columns) p = NextRow(p);
    uint16_t segment = TextMemorySegment();
    for (int32_t i = 0; i < length; ++i) {
        PutCell(segment, columns, p, uint8_t(bytes[i]));
        if (p.column < columns) {
            ++p.column;
        } else if (p.row < kScreenRows) {
            p = Position{p.row + 1, 1};
        } else if (i == length - 1) {
            scroll_deferred = true;
        } else {
            ScrollUp();
            p.column = 1;
        }
    }
    PlaceCursor(p);
}

}  // namespace

int ScreenColumns() {
    uint8_t mode = VideoMode();
    return mode == 0 || mode == 1 ? kNarrowScreenColumns : kScreenColumns;
}

void ClearScreen() {
    uint16_t segment = TextMemorySegment();
    int columns = ScreenColumns();
    // The top row cell by cell, then each row below copied from the one above it: the same
    // cells in 24 block moves instead of one far write per cell.
    uint16_t blank = uint16_t(' ' | (colour_attribute << 8));
    uint16_t row_bytes = uint16_t(columns * 2);
    for (uint16_t at = 0; at < row_bytes; at = uint16_t(at + 2)) FarWrite16(MakeFarPtr(segment, at), blank);
    for (uint16_t at = row_bytes; at < kScreenRows * row_bytes; at = uint16_t(at + row_bytes))
        FarCopy(MakeFarPtr(segment, at), MakeFarPtr(segment, uint16_t(at - row_bytes)), row_bytes);
    scroll_deferred = false;
    PlaceCursor(Position{1, 1});
}

void SetColour(int foreground, int background) {
    bool has_foreground = foreground != kColourUnchanged;
    bool has_background = background != kColourUnchanged;
    if (has_foreground && (foreground < 0 || foreground > 31)) RaiseError(5);
    if (has_background && (background < 0 || background > 15)) RaiseError(5);
    if (has_foreground) {
        uint8_t blink = foreground >= 16 ? 0x80 : 0;
        colour_attribute = uint8_t((colour_attribute & 0x70) | blink | (foreground & 15));
    }
    if (has_background) colour_attribute = uint8_t((colour_attribute & 0x8F) | ((background & 7) << 4));
}

uint8_t CurrentColourAttribute() { return colour_attribute; }

void MoveCursor(int row, int column) {
    if (row < 1 || row > kScreenRows || column < 1 || column > ScreenColumns()) RaiseError(5);
    scroll_deferred = false;
    PlaceCursor(Position{row, column});
}

void WriteText(TextView text) { PrintBytes(text.data, text.length); }

void WriteNumber(int32_t number) {
    char bytes[13];
    int length = SignedDigits(number, bytes);
    bytes[length++] = ' ';
    PrintBytes(bytes, length);
}

int SignedDigits(int32_t number, char* bytes) {
    char digits[10];
    uint32_t magnitude = number < 0 ? 0u - uint32_t(number) : uint32_t(number);
    int count = 0;
    do {
        digits[count++] = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    int length = 0;
    bytes[length++] = number < 0 ? '-' : ' ';
    while (count > 0) bytes[length++] = digits[--count];
    return length;
}

void EndLine() {
    PerformDeferredScroll();
    PlaceCursor(NextRow(CursorPosition()));
}
