// Wildcat!'s colour codes: "@", the background and the foreground as hexadecimal digits, "@"
// (@1E@ is yellow on blue), the same attribute byte as PCBoard's @X1E; so the colour charts of
// Wildcat! doors list them (WCCOLORS.TXT: "@1F@ would be background Blue with foreground white").
#include <stdio.h>

#include "tools/bbsview/formats/text_writer.h"
#include "tools/bbsview/screen.h"

namespace bbsview {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The attribute of the code at the start of text, or -1.
int CodeAt(std::string_view text) {
    if (text.size() < 4 || text[0] != '@' || text[3] != '@') return -1;
    int high = HexDigit(text[1]), low = HexDigit(text[2]);
    return high < 0 || low < 0 ? -1 : high * 16 + low;
}

class WildcatDialect : public TextDialect {
public:
    std::string Colour(uint8_t attribute) override {
        char text[8];
        snprintf(text, sizeof text, "@%02X@", attribute);
        return text;
    }
    // An "@" before two hex digits and an "@" would read as a code, and so would one before two
    // hex digits at the end of a run, where the next colour code's "@" follows: a colour code
    // after the "@" keeps it text.
    std::string Text(uint8_t character, std::string_view following, uint8_t attribute, std::string& why) override {
        bool hex = following.size() >= 2 && HexDigit(following[0]) >= 0 && HexDigit(following[1]) >= 0;
        if (character == '@' && hex && (following.size() == 2 || following[2] == '@')) return "@" + Colour(attribute);
        return PlainByte(character, why);
    }
};

}  // namespace

Written WriteWildcat(const Picture& picture, const WriteOptions&) {
    WildcatDialect dialect;
    return WriteText(picture, dialect);
}

Picture ReadWildcat(std::string_view bytes) {
    uint8_t attribute = kDefaultAttribute;
    return FillPicture(bytes, [&](Screen& screen, size_t at) -> size_t {
        if (int code = CodeAt(bytes.substr(at)); code >= 0) {
            attribute = uint8_t(code);
            screen.Code();
            return 4;
        }
        screen.Byte(uint8_t(bytes[at]), attribute);
        return 1;
    });
}

}  // namespace bbsview
