// A display file as the board shows it: 80 columns of cells, each a code page 437 byte and a
// PC colour attribute (bit 7 blink or, with iCE colours, a bright background; bits 6-4
// background; bits 3-0 foreground), as many rows as the file fills.
#pragma once

#include <stdint.h>

#include <string>
#include <string_view>
#include <vector>

namespace bbsview {

constexpr int kColumns = 80;
// Far taller than any bulletin or art file; a taller picture is not drawn (its cells alone would
// take hundreds of megabytes for a file of line ends).
constexpr int kMostRows = 10000;
// Light grey on black: the colour before the first code, and that of every cell never written.
constexpr uint8_t kDefaultAttribute = 0x07;
// With --codes, the board's other @ codes stand out as black on light grey.
constexpr uint8_t kMarkedCodeAttribute = 0x70;

struct Cell {
    uint8_t character = ' ';
    uint8_t attribute = kDefaultAttribute;
};

// An @ code other than a colour code, which a board replaces with something of its own
// (@CLS@ clears the screen, @PAUSE@ waits for a key); the picture shows it as it stands.
struct BoardCode {
    int line;  // of the file, from 1
    std::string text;
};

struct Picture {
    int rows = 1;
    bool too_tall = false;    // the file goes on below row kMostRows; the picture stops there
    std::vector<Cell> cells;  // rows * kColumns, row after row
    std::vector<BoardCode> codes;

    const Cell& At(int row, int column) const { return cells[size_t(row * kColumns + column)]; }
};

struct InterpretOptions {
    bool mark_codes = false;
};

// The picture of a display file, by the rules of @X colour codes:
// - "@X" and two upper-case hexadecimal digits set the attribute (background digit, then
//   foreground digit); "@X00" saves the attribute in force and "@XFF" restores the saved one
//   (light grey on black before any save). Anything else, lower-case digits included, is text.
// - Byte 26 ends the file. CR returns to column 1, LF moves one row down, TAB moves to the next
//   multiple of eight columns; every other byte is shown as its code page 437 character.
// - A character written into column 80 sends the next one to the start of the next row.
Picture InterpretDisplayFile(std::string_view bytes, const InterpretOptions& options);

}  // namespace bbsview
