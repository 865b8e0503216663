// Half-block cells in 256 or 16 colours, only the changed ones.
#include "half_blocks.h"

#include <algorithm>
#include <cstdlib>

namespace host::door {
namespace {

constexpr int kLargestColumns = 320, kLargestRows = 100;
constexpr uint8_t kCubeLevels[6] = {0, 95, 135, 175, 215, 255};
// A PC's text colours in their order: black, blue, green, cyan, red, magenta, brown, light
// grey and the bright eight. ANSI numbers its colours with red and blue swapped (kAnsiOrder).
constexpr uint32_t kPcColours[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                     0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                     0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
constexpr uint8_t kAnsiOrder[8] = {0, 4, 2, 6, 1, 5, 3, 7};

int Red(uint32_t c) { return int(c >> 16 & 0xFF); }
int Green(uint32_t c) { return int(c >> 8 & 0xFF); }
int Blue(uint32_t c) { return int(c & 0xFF); }

int Distance(uint32_t a, uint32_t b) {
    int r = Red(a) - Red(b), g = Green(a) - Green(b), u = Blue(a) - Blue(b);
    return r * r + g * g + u * u;
}

int NearestLevel(int value) {
    int best = 0;
    for (int i = 1; i < 6; ++i)
        if (std::abs(value - kCubeLevels[i]) < std::abs(value - kCubeLevels[best])) best = i;
    return best;
}

void AppendNumber(std::string& out, int value) { out += std::to_string(value); }

}  // namespace

uint32_t Colour256(uint8_t index) {
    if (index < 16) return kPcColours[index < 8 ? kAnsiOrder[index] : 8 + kAnsiOrder[index - 8]];
    if (index >= 232) {
        uint32_t grey = uint32_t(8 + 10 * (index - 232));
        return grey << 16 | grey << 8 | grey;
    }
    int i = index - 16;
    return uint32_t(kCubeLevels[i / 36]) << 16 | uint32_t(kCubeLevels[i / 6 % 6]) << 8 |
           kCubeLevels[i % 6];
}

uint32_t Colour16(uint8_t index) { return kPcColours[index & 15]; }

uint8_t Nearest256(uint32_t rgb) {
    uint8_t cube = uint8_t(16 + 36 * NearestLevel(Red(rgb)) + 6 * NearestLevel(Green(rgb)) +
                           NearestLevel(Blue(rgb)));
    int average = (Red(rgb) + Green(rgb) + Blue(rgb)) / 3;
    int step = (average - 8 + 5) / 10;
    uint8_t grey = uint8_t(232 + (step < 0 ? 0 : step > 23 ? 23 : step));
    return Distance(rgb, Colour256(grey)) < Distance(rgb, Colour256(cube)) ? grey : cube;
}

uint8_t Nearest16(uint32_t rgb) {
    uint8_t best = 0;
    for (uint8_t i = 1; i < 16; ++i)
        if (Distance(rgb, kPcColours[i]) < Distance(rgb, kPcColours[best])) best = i;
    return best;
}

// More cells than the picture has pixels show nothing more: a huge screen gets the picture at
// one pixel a half cell, in its middle.
HalfBlocks::HalfBlocks(int terminal_columns, int terminal_rows, CellColours colours, bool cp437)
    : colours_(colours), cp437_(cp437) {
    int columns = std::min(terminal_columns, kLargestColumns);
    int rows = std::min(terminal_rows, kLargestRows);
    layout_ = presenters::FitPicture(columns, rows);
    layout_.left += (terminal_columns - columns) / 2;
    layout_.top += (terminal_rows - rows) / 2;
}

void HalfBlocks::Frame(const uint8_t* pixels, const uint8_t* dac, std::string& out) {
    const std::vector<uint32_t>& halves = picture_.Update(pixels, dac, layout_);
    size_t count = size_t(layout_.columns) * size_t(layout_.rows);
    cells_.resize(count);
    bool pc = colours_ == CellColours::k16;
    for (int row = 0; row < layout_.rows; ++row)
        for (int column = 0; column < layout_.columns; ++column) {
            uint32_t upper = halves[size_t(2 * row) * layout_.columns + column];
            uint32_t lower = halves[size_t(2 * row + 1) * layout_.columns + column];
            uint8_t a = pc ? Nearest16(upper) : Nearest256(upper);
            uint8_t b = pc ? Nearest16(lower) : Nearest256(lower);
            cells_[size_t(row) * layout_.columns + column] = uint16_t(a << 8 | b);
        }
    bool all = previous_.size() != count;
    int current = -1;  // the colours last set, as a cell value
    int at_row = -1, at_column = -1;
    for (int row = 0; row < layout_.rows; ++row)
        for (int column = 0; column < layout_.columns; ++column) {
            size_t i = size_t(row) * layout_.columns + column;
            if (!all && previous_[i] == cells_[i]) continue;
            if (row != at_row || column != at_column) {
                out += "\x1b[";
                AppendNumber(out, layout_.top + row + 1);
                out += ';';
                AppendNumber(out, layout_.left + column + 1);
                out += 'H';
            }
            uint8_t upper = uint8_t(cells_[i] >> 8), lower = uint8_t(cells_[i] & 0xFF);
            // The 16 colours have only dark backgrounds: a bright lower half is drawn as the
            // foreground of a lower half block, and a bright upper half over a bright lower
            // one loses its brightness below.
            bool lower_glyph = false;
            if (pc && lower >= 8) {
                if (upper < 8) {
                    lower_glyph = true;
                } else {
                    lower = uint8_t(lower - 8);
                }
            }
            int wanted = lower_glyph ? (lower << 8 | upper) : (upper << 8 | lower);
            if (wanted != current) {
                int fg = wanted >> 8, bg = wanted & 0xFF;
                if (pc) {
                    out += fg >= 8 ? "\x1b[0;1;3" : "\x1b[0;3";
                    AppendNumber(out, kAnsiOrder[fg & 7]);
                    out += ";4";
                    AppendNumber(out, kAnsiOrder[bg & 7]);
                    out += 'm';
                } else {
                    out += "\x1b[38;5;";
                    AppendNumber(out, fg);
                    out += ";48;5;";
                    AppendNumber(out, bg);
                    out += 'm';
                }
                current = wanted;
            }
            if (cp437_)
                out += lower_glyph ? '\xDC' : '\xDF';
            else
                out += lower_glyph ? "\xE2\x96\x84" : "\xE2\x96\x80";
            at_row = row;
            at_column = column + 1;
        }
    previous_ = cells_;
}

}  // namespace host::door
