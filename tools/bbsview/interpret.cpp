// Reading a display file the way a board sends it to a caller's screen.
#include "tools/bbsview/board_codes.h"
#include "tools/bbsview/picture.h"
#include "tools/bbsview/screen.h"

namespace bbsview {
namespace {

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

}  // namespace

Picture InterpretDisplayFile(std::string_view bytes, const InterpretOptions& options) {
    uint8_t attribute = kDefaultAttribute, saved = kDefaultAttribute;
    int line = 1;
    std::vector<BoardCode> codes;
    Picture picture = FillPicture(bytes, [&](Screen& screen, size_t at) -> size_t {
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
            return 4;
        }
        if (size_t length = BoardCodeLength(rest); length > 0) {
            codes.push_back({line, std::string(rest.substr(0, length))});
            uint8_t shown = options.mark_codes ? kMarkedCodeAttribute : attribute;
            for (size_t i = 0; i < length; ++i) screen.Write(uint8_t(rest[i]), shown);
            return length;
        }
        char c = bytes[at];
        if (c == '\r') {
            screen.CarriageReturn();
            if (at + 1 >= bytes.size() || bytes[at + 1] != '\n') ++line;
        } else if (c == '\n') {
            screen.LineFeed();
            ++line;
        } else if (c == '\t') {
            screen.Tab();
        } else {
            screen.Write(uint8_t(c), attribute);
        }
        return 1;
    });
    picture.codes = std::move(codes);
    return picture;
}

}  // namespace bbsview
