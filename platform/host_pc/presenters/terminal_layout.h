// Where the mode 13h picture goes on a terminal, and the cells that draw it.
#pragma once

#include <stdint.h>

#include <bitset>
#include <string>
#include <vector>

namespace host::presenters {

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

// The same frame after frame: a line of half cells is averaged again only when the pixels under
// it, or a palette entry they show, changed since the frame before (with palette animation
// most lines stand still). Its colours are always those HalfCellColours gives.
class HalfCellPicture {
public:
    const std::vector<uint32_t>& Update(const uint8_t* pixels, const uint8_t* dac,
                                        const TerminalLayout& layout);

private:
    TerminalLayout layout_;
    std::vector<uint8_t> pixels_;  // the frame and DAC last averaged; empty: none yet
    std::vector<uint8_t> dac_;
    std::vector<std::bitset<256>> shown_;  // per line of half cells: the entries its pixels use
    std::vector<uint32_t> colours_;
};

// The bytes that bring a terminal from showing previous (empty: unknown, draw everything) to
// showing colours: cursor moves and 24-bit colour sequences for the changed cells only.
std::string DrawCells(const std::vector<uint32_t>& colours, const std::vector<uint32_t>& previous,
                      const TerminalLayout& layout);
// The same appended to out.
void AppendCells(const std::vector<uint32_t>& colours, const std::vector<uint32_t>& previous,
                 const TerminalLayout& layout, std::string& out);

}  // namespace host::presenters
