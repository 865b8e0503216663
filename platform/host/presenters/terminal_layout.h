// Where the mode 13h picture goes on a terminal, and the cells that draw it.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

namespace host::vga {

// The picture in half-block cells: each cell shows two pixels of a column, the upper in the
// foreground colour of U+2580, the lower in the background. A cell is taken as twice as tall
// as wide, so a half cell is square and 4:3 means a height of 3/8 of the width in cells.
struct TerminalLayout {
    int columns = 0;  // cells across the picture
    int rows = 0;     // cells down
    int left = 0;     // first column of the terminal used, from 0
    int top = 0;      // first row, from 0
};
TerminalLayout FitPicture(int terminal_columns, int terminal_rows);

// Averages the pixels that fall into each half cell: one 0xRRGGBB per half cell, row by row,
// 2 * rows lines of columns values.
std::vector<uint32_t> HalfCellColours(const uint8_t* pixels, const uint8_t* dac,
                                      const TerminalLayout& layout);

// The bytes that bring a terminal from showing previous (empty: unknown, draw everything) to
// showing colours: cursor moves and 24-bit colour sequences for the changed cells only.
std::string DrawCells(const std::vector<uint32_t>& colours, const std::vector<uint32_t>& previous,
                      const TerminalLayout& layout);

}  // namespace host::vga
