// Synchronet's attribute codes: Ctrl-A (byte 1) and one character, as its documentation lists
// them (wiki.synchro.net/custom:ctrl-a_codes): K R G Y B M C W the foreground (black, red,
// green, brown, blue, magenta, cyan, light grey), 0-7 the background in the same order, H high
// intensity, I blink, N normal (light grey on black), + saves the attribute on a stack and -
// takes it back, A a Ctrl-A character itself. Letters count in either case.
// The writer sets every change whole, from N, so that nothing depends on what was in force.
#include <string.h>

#include "tools/bbsview/formats/text_writer.h"
#include "tools/bbsview/screen.h"

namespace bbsview {
namespace {

constexpr char kCtrlA = 1;
// By PC colour number: black, blue, green, cyan, red, magenta, brown, light grey.
constexpr char kForegroundLetters[] = "KBGCRMYW";
// By PC colour number: the digit Synchronet gives that background.
constexpr char kBackgroundDigits[] = "04261537";

class SynchronetDialect : public TextDialect {
public:
    std::string Colour(uint8_t attribute) override {
        std::string s = {kCtrlA, 'N', kCtrlA, kForegroundLetters[attribute & 7]};
        if (attribute & 0x08) s += {kCtrlA, 'H'};
        if (attribute & 0x80) s += {kCtrlA, 'I'};
        if (int background = (attribute >> 4) & 7; background != 0) s += {kCtrlA, kBackgroundDigits[background]};
        return s;
    }
    std::string Text(uint8_t character, std::string_view, uint8_t, std::string& why) override {
        if (character == kCtrlA) return {kCtrlA, 'A'};
        return PlainByte(character, why);
    }
};

char Upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

}  // namespace

Written WriteSynchronet(const Picture& picture, const WriteOptions&) {
    SynchronetDialect dialect;
    return WriteText(picture, dialect);
}

Picture ReadSynchronet(std::string_view bytes) {
    uint8_t attribute = kDefaultAttribute;
    std::vector<uint8_t> stack;
    return FillPicture(bytes, [&](Screen& screen, size_t at) -> size_t {
        if (bytes[at] != kCtrlA || at + 1 >= bytes.size()) {
            screen.Byte(uint8_t(bytes[at]), attribute);
            return 1;
        }
        char op = Upper(bytes[at + 1]);
        const char* letter = op != 0 ? strchr(kForegroundLetters, op) : nullptr;
        const char* digit = op != 0 ? strchr(kBackgroundDigits, op) : nullptr;
        if (op == 'A') {
            screen.Write(uint8_t(kCtrlA), attribute);
            return 2;
        }
        if (letter != nullptr) {
            attribute = uint8_t((attribute & 0xF8) | (letter - kForegroundLetters));
        } else if (digit != nullptr) {
            attribute = uint8_t((attribute & 0x8F) | (digit - kBackgroundDigits) << 4);
        } else if (op == 'H') {
            attribute |= 0x08;
        } else if (op == 'I') {
            attribute |= 0x80;
        } else if (op == 'N') {
            attribute = kDefaultAttribute;
        } else if (op == '+') {
            stack.push_back(attribute);
        } else if (op == '-' && !stack.empty()) {
            attribute = stack.back();
            stack.pop_back();
        }
        screen.Code();
        return 2;
    });
}

}  // namespace bbsview
