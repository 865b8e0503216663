// The picture's colours, what changed in them, and their scaling into a window.
#include "window_picture.h"

#include <string.h>

#include "platform/host_pc/vga/vga.h"

using namespace host::board;

namespace host::presenters {

using namespace host::vga;

PictureArea FitPictureToWindow(int window_width, int window_height) {
    PictureArea area;
    if (window_width <= 0 || window_height <= 0) return area;
    if (window_width * 3 <= window_height * 4) {
        area.width = window_width;
        area.height = window_width * 3 / 4;
    } else {
        area.height = window_height;
        area.width = window_height * 4 / 3;
    }
    if (area.width == 0 || area.height == 0) return PictureArea{};
    area.left = (window_width - area.width) / 2;
    area.top = (window_height - area.height) / 2;
    return area;
}

WindowPicture::WindowPicture()
    : pixels_(kFrameBytes), colours_(kFrameBytes), row_colours_(kHeight) {}

const uint32_t* WindowPicture::Row(int y) const { return colours_.data() + y * kWidth; }

// A row looks different when its colour numbers changed, or when one of the colours it uses
// now shows differently. Only those rows are turned into the window's colours again.
int WindowPicture::Take(const uint8_t* pixels, const uint32_t* colours) {
    ColourSet new_colours = {};
    for (int i = 0; i < 256; ++i)
        if (colours[i] != palette_[i]) new_colours[i / 64] |= uint64_t(1) << (i % 64);
    memcpy(palette_, colours, sizeof palette_);

    changed_count_ = 0;
    bool in_span = false;
    for (int y = 0; y < kHeight; ++y) {
        const uint8_t* in = pixels + y * kWidth;
        uint8_t* seen = pixels_.data() + y * kWidth;
        ColourSet& used = row_colours_[size_t(y)];
        bool changed = !known_;
        if (!known_ || memcmp(seen, in, kWidth) != 0) {
            memcpy(seen, in, kWidth);
            used = ColourSet{};
            for (int x = 0; x < kWidth; ++x) used[in[x] / 64] |= uint64_t(1) << (in[x] % 64);
            changed = true;
        } else {
            changed = ((used[0] & new_colours[0]) | (used[1] & new_colours[1]) |
                       (used[2] & new_colours[2]) | (used[3] & new_colours[3])) != 0;
        }
        if (!changed) {
            in_span = false;
            continue;
        }
        uint32_t* row = colours_.data() + y * kWidth;
        for (int x = 0; x < kWidth; ++x) row[x] = palette_[seen[x]];
        if (!in_span && changed_count_ < kMaxSpans) changed_[changed_count_++].first = y;
        changed_[changed_count_ - 1].last = y;
        in_span = true;
    }
    known_ = true;
    return changed_count_;
}

RowSpan WindowPicture::AllChanged() const {
    if (changed_count_ == 0) return RowSpan{};
    return RowSpan{changed_[0].first, changed_[changed_count_ - 1].last};
}

void WindowScaler::Fit(int window_width, int window_height) {
    window_width_ = window_width;
    window_height_ = window_height;
    area_ = FitPictureToWindow(window_width, window_height);
    source_column_.resize(size_t(area_.width));
    for (int x = 0; x < area_.width; ++x)
        source_column_[size_t(x)] = uint16_t(x * kWidth / area_.width);
}

// Line l of the area shows row l * 200 / height, so row r begins at the line
// ceil(r * height / 200); rows that a small window has no line for begin where the next does.
int WindowScaler::LineOf(int row) const {
    return (row * area_.height + kHeight - 1) / kHeight;
}

void WindowScaler::Scale(const WindowPicture& picture, const RowSpan& rows, uint8_t* pixels,
                         int pitch) const {
    if (area_.width == 0) return;
    const size_t line_bytes = size_t(area_.width) * 4;
    const uint8_t* drawn = nullptr;
    int drawn_row = -1;
    for (int line = LineOf(rows.first), end = LineOf(rows.last + 1); line < end; ++line) {
        uint8_t* out = pixels + size_t(area_.top + line) * size_t(pitch) + size_t(area_.left) * 4;
        int row = line * kHeight / area_.height;
        if (row == drawn_row) {
            memcpy(out, drawn, line_bytes);  // the row's next line: the same pixels again
            continue;
        }
        const uint32_t* in = picture.Row(row);
        auto* out_pixels = reinterpret_cast<uint32_t*>(out);
        for (int x = 0; x < area_.width; ++x) out_pixels[x] = in[source_column_[size_t(x)]];
        drawn = out;
        drawn_row = row;
    }
}

void WindowScaler::FillBars(uint32_t colour, uint8_t* pixels, int pitch) const {
    for (int y = 0; y < window_height_; ++y) {
        auto* line = reinterpret_cast<uint32_t*>(pixels + size_t(y) * size_t(pitch));
        bool in_picture = y >= area_.top && y < area_.top + area_.height;
        for (int x = 0; x < window_width_; ++x)
            if (!in_picture || x < area_.left || x >= area_.left + area_.width) line[x] = colour;
    }
}

}  // namespace host::presenters
