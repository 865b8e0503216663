// AVATAR level 0 (AVT/0, FidoNet FSC-0025), as Maximus shows its display files:
//   ^V ^A attr  set the attribute (bits 0-6; the blink bit is not part of it)
//   ^V ^B       blink on, until the next ^V ^A
//   ^V ^C/^D/^E/^F  cursor up/down/left/right, ^V ^G clear to end of line,
//   ^V ^H row col  cursor to a position, ^Y char count  the character count times, ^L clear
// The reader follows the attribute codes and the repeat, and skips the cursor moves (a file
// written here has none).
#include "tools/bbsview/formats/text_writer.h"
#include "tools/bbsview/screen.h"

namespace bbsview {
namespace {

constexpr char kCommand = 22;  // ^V
constexpr char kRepeat = 25;   // ^Y
constexpr char kClear = 12;    // ^L

class AvatarDialect : public TextDialect {
public:
    std::string Colour(uint8_t attribute) override {
        std::string s = {kCommand, 1, char(attribute & 0x7F)};
        if (attribute & 0x80) s += {kCommand, 2};
        return s;
    }
    std::string Text(uint8_t character, std::string_view, uint8_t, std::string& why) override {
        if (character == kCommand || character == kRepeat || character == kClear) {
            why = "a character that is an AVATAR command";
            return "";
        }
        return PlainByte(character, why);
    }
};

}  // namespace

Written WriteAvatar(const Picture& picture, const WriteOptions&) {
    AvatarDialect dialect;
    return WriteText(picture, dialect);
}

Picture ReadAvatar(std::string_view bytes) {
    uint8_t attribute = kDefaultAttribute;
    return FillPicture(bytes, [&](Screen& screen, size_t at) -> size_t {
        char c = bytes[at];
        if (c == kCommand && at + 1 < bytes.size()) {
            char op = bytes[at + 1];
            screen.Code();
            if (op == 1 && at + 2 < bytes.size()) {
                attribute = uint8_t(bytes[at + 2]) & 0x7F;
                return 3;
            }
            if (op == 2) attribute |= 0x80;
            return op == 8 ? 4 : 2;
        }
        if (c == kRepeat && at + 2 < bytes.size()) {
            for (int i = 0; i < uint8_t(bytes[at + 2]); ++i) screen.Byte(uint8_t(bytes[at + 1]), attribute);
            return 3;
        }
        if (c != kClear) screen.Byte(uint8_t(c), attribute);
        return 1;
    });
}

}  // namespace bbsview
