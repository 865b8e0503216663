// The mode 13h picture as a window shows it, without SDL: the frame in the window's 32-bit
// colours, the rows that look different from the frame shown before, and those rows scaled
// into the window's pixels at 4:3 with black bars around.
#pragma once

#include <stdint.h>

#include <array>
#include <vector>

namespace host::presenters {

constexpr int kShownHeight = 240;  // the picture's 200 rows at 4:3

// Where the picture lands in a window: 4:3 (each of the 200 rows 1.2 times as tall as a pixel
// is wide), as large as fits, centred. Empty when the window has no pixels.
struct PictureArea {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};
PictureArea FitPictureToWindow(int window_width, int window_height);

// Picture rows first to last (0 to 199).
struct RowSpan {
    int first = 0;
    int last = -1;
};

// The frame as the window's colours, and what changed since the frame taken before.
class WindowPicture {
public:
    static constexpr int kMaxSpans = 8;

    WindowPicture();
    // Takes the frame buffer shown in colours (the 256 DAC entries in the window's pixel
    // format) and returns the number of spans of rows that now look different (0: the window
    // would show the same picture again). The first frame, and the first after Forget, changes
    // every row. Changed rows beyond kMaxSpans runs are joined into the last span.
    int Take(const uint8_t* pixels, const uint32_t* colours);
    int ChangedCount() const { return changed_count_; }
    const RowSpan& Changed(int span) const { return changed_[span]; }
    // Every changed row, from the first span's first row to the last span's last row.
    RowSpan AllChanged() const;
    // The next frame taken counts as changed everywhere (new colours, the window lost its
    // pixels).
    void Forget() { known_ = false; }
    // 320 colours, and the rows follow each other: a 320 x 200 image of 1,280 bytes a line.
    const uint32_t* Row(int y) const;

private:
    // The 256 colours of each row: bit i of word i / 64 set when colour i is in it.
    using ColourSet = std::array<uint64_t, 4>;

    std::vector<uint8_t> pixels_;         // the frame taken last, 64,000 colour numbers
    std::vector<uint32_t> colours_;       // the same in the window's colours
    std::vector<ColourSet> row_colours_;  // per row, the colour numbers it uses
    uint32_t palette_[256] = {};
    RowSpan changed_[kMaxSpans];
    int changed_count_ = 0;
    bool known_ = false;
};

// Nearest-neighbour scaling of picture rows into a window's 32-bit pixels.
class WindowScaler {
public:
    // Fits the picture to a window of this size (pixels).
    void Fit(int window_width, int window_height);
    const PictureArea& Area() const { return area_; }
    // The window lines that show the picture rows, first included, end excluded.
    int FirstLine(const RowSpan& rows) const { return area_.top + LineOf(rows.first); }
    int EndLine(const RowSpan& rows) const { return area_.top + LineOf(rows.last + 1); }
    // Writes the window lines that show the rows; pitch is the bytes from line to line.
    void Scale(const WindowPicture& picture, const RowSpan& rows, uint8_t* pixels,
               int pitch) const;
    // Paints the window outside the picture's area in one colour.
    void FillBars(uint32_t colour, uint8_t* pixels, int pitch) const;

private:
    int LineOf(int row) const;

    int window_width_ = 0;
    int window_height_ = 0;
    PictureArea area_;
    std::vector<uint16_t> source_column_;  // for each column of the area, the picture's
};

}  // namespace host::presenters
