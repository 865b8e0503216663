// The picture fitted to a terminal and turned into half-block cells.
#include "terminal_layout.h"

#include <string.h>

#include <algorithm>

#include "platform/host_pc/vga/vga.h"

using namespace host::board;

namespace host::presenters {

using namespace host::vga;

TerminalLayout FitPicture(int terminal_columns, int terminal_rows) {
    TerminalLayout layout;
    if (terminal_columns <= 0 || terminal_rows <= 0) return layout;
    layout.columns = std::min(terminal_columns, terminal_rows * 8 / 3);
    layout.rows = std::max(1, std::min(terminal_rows, (layout.columns * 3 + 4) / 8));
    layout.left = (terminal_columns - layout.columns) / 2;
    layout.top = (terminal_rows - layout.rows) / 2;
    return layout;
}

namespace {

// Where each of cells pieces of pixels begins and ends: from i * pixels / cells up to where the
// next begins, and at least one pixel.
struct Span {
    int first, end;
};

std::vector<Span> Spans(int cells, int pixels) {
    std::vector<Span> spans(static_cast<size_t>(cells));
    for (int i = 0; i < cells; ++i) {
        int first = i * pixels / cells;
        spans[size_t(i)] = Span{first, std::max(first + 1, (i + 1) * pixels / cells)};
    }
    return spans;
}

// Each palette entry as its 8-bit components packed in 21-bit fields: a pixel is then one
// addition. A row of a cell holds at most 320 pixels, and 320 x 255 < 2^21.
constexpr uint64_t kField = (uint64_t(1) << 21) - 1;

void PackPalette(const uint8_t* dac, uint64_t packed[256]) {
    for (int i = 0; i < 256; ++i)
        packed[i] = uint64_t(Scale6To8(dac[3 * i])) << 42 |
                    uint64_t(Scale6To8(dac[3 * i + 1])) << 21 | Scale6To8(dac[3 * i + 2]);
}

// One line of half cells: the pixel rows y, cut into the columns xs, averaged into out.
void AverageLine(const uint8_t* pixels, const uint64_t packed[256], const std::vector<Span>& xs,
                 Span y, uint32_t* out) {
    for (size_t column = 0; column < xs.size(); ++column) {
        Span x = xs[column];
        uint32_t red = 0, green = 0, blue = 0;
        uint32_t count = uint32_t((y.end - y.first) * (x.end - x.first));
        for (int row = y.first; row < y.end; ++row) {
            const uint8_t* line = pixels + row * kWidth;
            uint64_t sum = 0;
            for (const uint8_t* p = line + x.first; p < line + x.end; ++p) sum += packed[*p];
            red += uint32_t(sum >> 42);
            green += uint32_t(sum >> 21 & kField);
            blue += uint32_t(sum & kField);
        }
        out[column] = (red + count / 2) / count << 16 | (green + count / 2) / count << 8 |
                      (blue + count / 2) / count;
    }
}

}  // namespace

std::vector<uint32_t> HalfCellColours(const uint8_t* pixels, const uint8_t* dac,
                                      const TerminalLayout& layout) {
    HalfCellPicture picture;
    return picture.Update(pixels, dac, layout);
}

const std::vector<uint32_t>& HalfCellPicture::Update(const uint8_t* pixels, const uint8_t* dac,
                                                     const TerminalLayout& layout) {
    int lines = 2 * layout.rows;
    bool fresh = pixels_.empty() || layout.columns != layout_.columns ||
                 layout.rows != layout_.rows;
    if (fresh) {
        layout_ = layout;
        colours_.assign(size_t(lines) * layout.columns, 0);
        shown_.assign(size_t(lines), {});
    }
    if (lines == 0 || layout.columns == 0) return colours_;

    std::bitset<256> changed_entries;
    for (int i = 0; i < 256 && !fresh; ++i)
        changed_entries[size_t(i)] = memcmp(dac + 3 * i, dac_.data() + 3 * i, 3) != 0;
    uint64_t packed[256];
    PackPalette(dac, packed);
    std::vector<Span> xs = Spans(layout.columns, kWidth), ys = Spans(lines, kHeight);
    for (int line = 0; line < lines; ++line) {
        Span y{ys[size_t(line)].first, std::min(ys[size_t(line)].end, kHeight)};
        bool rows_changed = fresh;
        for (int row = y.first; row < y.end && !rows_changed; ++row)
            rows_changed =
                memcmp(pixels + row * kWidth, pixels_.data() + row * kWidth, kWidth) != 0;
        std::bitset<256>& shown = shown_[size_t(line)];
        if (rows_changed) {
            shown.reset();
            for (const uint8_t* p = pixels + y.first * kWidth; p < pixels + y.end * kWidth; ++p)
                shown[*p] = true;
        } else if ((shown & changed_entries).none()) {
            continue;
        }
        AverageLine(pixels, packed, xs, y, colours_.data() + size_t(line) * layout.columns);
    }
    pixels_.assign(pixels, pixels + kFrameBytes);
    dac_.assign(dac, dac + kDacBytes);
    return colours_;
}

namespace {

// Decimal numbers written without a format string: at 70 frames a second the terminal's
// sequences are much of the presenter's work. Colour components come from a table.
struct Decimals {
    char text[256][4];
    uint8_t length[256];
};

constexpr Decimals MakeDecimals() {
    Decimals decimals{};
    for (int n = 0; n < 256; ++n) {
        int length = n >= 100 ? 3 : n >= 10 ? 2 : 1;
        for (int i = length - 1, value = n; i >= 0; --i, value /= 10)
            decimals.text[n][i] = char('0' + value % 10);
        decimals.length[n] = uint8_t(length);
    }
    return decimals;
}

constexpr Decimals kDecimals = MakeDecimals();

// Gathers a few KiB of sequences at a time, then appends them to the string in one piece.
class Writer {
public:
    explicit Writer(std::string& out) : out_(out) {}
    ~Writer() { Flush(); }
    // Room for one cell: a cursor move of two numbers of up to 10 digits, two colours, the block.
    void MakeRoom() {
        if (sizeof buffer_ - size_t(at_ - buffer_) < 24 + 2 * 20 + 3) Flush();
    }
    void Text(const char* text, size_t length) {
        memcpy(at_, text, length);
        at_ += length;
    }
    void Char(char c) { *at_++ = c; }
    void Number(unsigned value) {
        if (value < 256) {  // four bytes copied, as many kept as the number has digits
            memcpy(at_, kDecimals.text[value], 4);
            at_ += kDecimals.length[value];
            return;
        }
        char digits[10];
        int count = 0;
        do {
            digits[count++] = char('0' + value % 10);
            value /= 10;
        } while (value != 0);
        while (count > 0) Char(digits[--count]);
    }
    // ESC [ 38 or 48 ; 2 ; red ; green ; blue m
    void Colour(const char (&introducer)[8], uint32_t rgb) {
        Text(introducer, 7);
        Number(rgb >> 16);
        Char(';');
        Number(rgb >> 8 & 0xFF);
        Char(';');
        Number(rgb & 0xFF);
        Char('m');
    }

private:
    void Flush() {
        out_.append(buffer_, size_t(at_ - buffer_));
        at_ = buffer_;
    }

    std::string& out_;
    char buffer_[4096];
    char* at_ = buffer_;
};

}  // namespace

void AppendCells(const std::vector<uint32_t>& colours, const std::vector<uint32_t>& previous,
                 const TerminalLayout& layout, std::string& out) {
    bool everything = previous.size() != colours.size();
    Writer write(out);
    uint32_t foreground = 0xFFFFFFFF, background = 0xFFFFFFFF;
    for (int row = 0; row < layout.rows; ++row) {
        int cursor_column = -1;  // where the cursor stands in this row, -1 not in it
        for (int column = 0; column < layout.columns; ++column) {
            size_t upper = size_t(2 * row) * layout.columns + column;
            size_t lower = upper + layout.columns;
            if (!everything && colours[upper] == previous[upper] &&
                colours[lower] == previous[lower])
                continue;
            write.MakeRoom();
            if (cursor_column != column) {
                write.Text("\x1b[", 2);
                write.Number(unsigned(layout.top + row + 1));
                write.Char(';');
                write.Number(unsigned(layout.left + column + 1));
                write.Char('H');
            }
            if (colours[upper] != foreground) {
                foreground = colours[upper];
                write.Colour("\x1b[38;2;", foreground);
            }
            if (colours[lower] != background) {
                background = colours[lower];
                write.Colour("\x1b[48;2;", background);
            }
            write.Text("\xE2\x96\x80", 3);  // U+2580 upper half block
            cursor_column = column + 1;
        }
    }
}

std::string DrawCells(const std::vector<uint32_t>& colours, const std::vector<uint32_t>& previous,
                      const TerminalLayout& layout) {
    std::string out;
    AppendCells(colours, previous, layout, out);
    return out;
}

}  // namespace host::presenters
