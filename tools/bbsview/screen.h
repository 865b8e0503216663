// The caller's screen as a display file is sent to it: the cursor that every format's reader
// moves while it fills the picture's cells.
#pragma once

#include <algorithm>
#include <string_view>

#include "tools/bbsview/picture.h"

namespace bbsview {

// A write into the last column leaves the cursor past it; the next character or line end first
// moves it to the start of the next row, as a PC screen wraps.
class Screen {
public:
    explicit Screen(Picture& picture) : picture_(picture) { Grow(); }

    void Write(uint8_t character, uint8_t attribute) {
        Wrap();
        picture_.cells[size_t(row_ * kColumns + column_)] = {character, attribute};
        ++column_;
        open_line_ = true;
    }
    void CarriageReturn() {
        Wrap();
        column_ = 0;
        open_line_ = true;
    }
    void LineFeed() {
        Wrap();
        ++row_;
        Grow();
        open_line_ = false;
    }
    void Tab() {
        Wrap();
        column_ = std::min((column_ / kTabWidth + 1) * kTabWidth, kColumns - 1);
        open_line_ = true;
    }
    void Code() { open_line_ = true; }
    // The picture has kMostRows rows: a reader stops there and says the file is too tall.
    bool Full() const { return row_ >= kMostRows; }
    // A byte of text: CR, LF and TAB move the cursor, every other byte is shown.
    void Byte(uint8_t byte, uint8_t attribute) {
        if (byte == '\r') {
            CarriageReturn();
        } else if (byte == '\n') {
            LineFeed();
        } else if (byte == '\t') {
            Tab();
        } else {
            Write(byte, attribute);
        }
    }

    // The rows the file reached; a file that ends with a line end adds no empty row after it.
    void Finish() {
        picture_.rows = std::min(kMostRows, std::max(1, row_ + (open_line_ ? 1 : 0)));
        picture_.cells.resize(size_t(picture_.rows * kColumns));
    }

private:
    static constexpr int kTabWidth = 8;

    void Wrap() {
        if (column_ < kColumns) return;
        column_ = 0;
        ++row_;
        Grow();
    }
    void Grow() {
        size_t needed = size_t((row_ + 1) * kColumns);
        if (picture_.cells.size() < needed) picture_.cells.resize(needed);
    }

    Picture& picture_;
    int row_ = 0, column_ = 0;
    bool open_line_ = false;
};

// The byte that ends a display file, as DOS text files end.
constexpr char kEndOfFile = 26;

// The picture a display file fills, read up to its end-of-file byte: read_at(screen, at)
// shows or follows what stands at offset at and gives the number of bytes it took (at least 1).
// Reading stops at the picture's last row and marks the file too tall.
template <typename ReadAt>
Picture FillPicture(std::string_view bytes, ReadAt read_at) {
    Picture picture;
    Screen screen(picture);
    for (size_t at = 0; at < bytes.size() && bytes[at] != kEndOfFile;) {
        if (screen.Full()) {
            picture.too_tall = true;
            break;
        }
        at += read_at(screen, at);
    }
    screen.Finish();
    return picture;
}

}  // namespace bbsview
