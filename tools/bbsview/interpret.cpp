// Reading a display file the way a board sends it to a caller's screen.
#include <algorithm>

#include "tools/bbsview/board_codes.h"
#include "tools/bbsview/picture.h"

namespace bbsview {
namespace {

constexpr char kEndOfFile = 26;
constexpr int kTabWidth = 8;

int UpperHexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The value of a colour code at the start of text, or -1 when none stands there.
int ColourCode(std::string_view text) {
    if (text.size() < 4 || text[0] != '@' || text[1] != 'X') return -1;
    int high = UpperHexDigit(text[2]), low = UpperHexDigit(text[3]);
    if (high < 0 || low < 0) return -1;
    return high * 16 + low;
}

// The cursor of the caller's screen. A write into the last column leaves the cursor past it;
// the next character or line end first moves it to the start of the next row, as a PC screen
// wraps.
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
    bool Full() const { return row_ >= kMostRows; }

    // The rows the file reached; a file that ends with a line end adds no empty row after it.
    void Finish() {
        picture_.rows = std::min(kMostRows, std::max(1, row_ + (open_line_ ? 1 : 0)));
        picture_.cells.resize(size_t(picture_.rows * kColumns));
    }

private:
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

}  // namespace

Picture InterpretDisplayFile(std::string_view bytes, const InterpretOptions& options) {
    Picture picture;
    Screen screen(picture);
    uint8_t attribute = kDefaultAttribute, saved = kDefaultAttribute;
    int line = 1;
    size_t at = 0;
    while (at < bytes.size() && bytes[at] != kEndOfFile) {
        if (screen.Full()) {
            picture.too_tall = true;
            break;
        }
        std::string_view rest = bytes.substr(at);
        if (int code = ColourCode(rest); code >= 0) {
            if (code == 0x00) {
                saved = attribute;
            } else if (code == 0xFF) {
                attribute = saved;
            } else {
                attribute = uint8_t(code);
            }
            screen.Code();
            at += 4;
            continue;
        }
        if (size_t length = BoardCodeLength(rest); length > 0) {
            picture.codes.push_back({line, std::string(rest.substr(0, length))});
            uint8_t shown = options.mark_codes ? kMarkedCodeAttribute : attribute;
            for (size_t i = 0; i < length; ++i) screen.Write(uint8_t(rest[i]), shown);
            at += length;
            continue;
        }
        char c = bytes[at++];
        if (c == '\r') {
            screen.CarriageReturn();
            if (at >= bytes.size() || bytes[at] != '\n') ++line;
        } else if (c == '\n') {
            screen.LineFeed();
            ++line;
        } else if (c == '\t') {
            screen.Tab();
        } else {
            screen.Write(uint8_t(c), attribute);
        }
    }
    screen.Finish();
    return picture;
}

}  // namespace bbsview
