// The picture fitted to a terminal and turned into half-block cells.
#include "terminal_layout.h"

#include <stdio.h>

#include <algorithm>

#include "presenters.h"

namespace host::vga {

// Fits the 320 x 200 picture to a terminal in steps that share one TerminalLayout: size and place
// first, then the averaged colour of each half cell, then escape sequences for the cells that
// differ from the last drawing. An 80 x 25 terminal gives min(80, 25 * 8 / 3) = 66 columns, (66 *
// 3 + 4) / 8 = 25 rows and a left margin of 7. A terminal without a size gives 0 by 0 cells, from
// which the later steps make empty results.
TerminalLayout FitPicture(int terminal_columns, int terminal_rows) {
    TerminalLayout layout;
    if (terminal_columns <= 0 || terminal_rows <= 0) return layout;
    layout.columns = std::min(terminal_columns, terminal_rows * 8 / 3);
    layout.rows = std::max(1, std::min(terminal_rows, (layout.columns * 3 + 4) / 8));
    layout.left = (terminal_columns - layout.columns) / 2;
    layout.top = (terminal_rows - layout.rows) / 2;
    return layout;
}

std::vector<uint32_t> HalfCellColours(const uint8_t* pixels, const uint8_t* dac,
                                      const TerminalLayout& layout) {
    int lines = 2 * layout.rows;
    std::vector<uint32_t> colours(size_t(lines) * layout.columns);
    for (int line = 0; line < lines; ++line) {
        int y0 = line * kHeight / lines;
        // With more than 200 lines both divisions can give the same row; taking at least one row
        // keeps count above zero for the averages below.
        int y1 = std::max(y0 + 1, (line + 1) * kHeight / lines);
        for (int column = 0; column < layout.columns; ++column) {
            int x0 = column * kWidth / layout.columns;
            int x1 = std::max(x0 + 1, (column + 1) * kWidth / layout.columns);
            uint32_t red = 0, green = 0, blue = 0, count = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    const uint8_t* entry = dac + 3 * pixels[y * kWidth + x];
                    red += Scale6To8(entry[0]);
                    green += Scale6To8(entry[1]);
                    blue += Scale6To8(entry[2]);
                    ++count;
                }
            colours[size_t(line) * layout.columns + column] =
                (red + count / 2) / count << 16 | (green + count / 2) / count << 8 |
                (blue + count / 2) / count;
        }
    }
    return colours;
}

std::string DrawCells(const std::vector<uint32_t>& colours, const std::vector<uint32_t>& previous,
                      const TerminalLayout& layout) {
    // Only the number of half cells is compared, so a caller that moves a picture of unchanged
    // size has to pass an empty previous.
    bool everything = previous.size() != colours.size();
    std::string out;
    // No 0xRRGGBB value equals this, so the first cell drawn sends both colours; after that a
    // colour is sent only when it changes, even across skipped cells and rows.
    uint32_t foreground = 0xFFFFFFFF, background = 0xFFFFFFFF;
    char sequence[64];
    for (int row = 0; row < layout.rows; ++row) {
        int cursor_column = -1;  // where the cursor stands in this row, -1 not in it
        for (int column = 0; column < layout.columns; ++column) {
            size_t upper = size_t(2 * row) * layout.columns + column;
            size_t lower = upper + layout.columns;
            if (!everything && colours[upper] == previous[upper] &&
                colours[lower] == previous[lower])
                continue;
            if (cursor_column != column) {
                snprintf(sequence, sizeof sequence, "\x1b[%d;%dH", layout.top + row + 1,
                         layout.left + column + 1);
                out += sequence;
            }
            if (colours[upper] != foreground) {
                foreground = colours[upper];
                snprintf(sequence, sizeof sequence, "\x1b[38;2;%u;%u;%um", foreground >> 16,
                         foreground >> 8 & 0xFF, foreground & 0xFF);
                out += sequence;
            }
            if (colours[lower] != background) {
                background = colours[lower];
                snprintf(sequence, sizeof sequence, "\x1b[48;2;%u;%u;%um", background >> 16,
                         background >> 8 & 0xFF, background & 0xFF);
                out += sequence;
            }
            out += "\xE2\x96\x80";  // U+2580 upper half block
            // Printing the block moved the cursor one to the right, so a run of changed cells
            // needs a single move.
            cursor_column = column + 1;
        }
    }
    return out;
}

}  // namespace host::vga
