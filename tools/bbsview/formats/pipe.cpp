// Pipe colour codes, as Renegade began them and ENiGMA½ documents them
// (docs/_docs/configuration/colour-codes.md): "|" and two decimal digits, |00-|15 the
// foreground (PC colour numbers), |16-|23 the background 0-7, |24-|31 the background 0-7 with
// bit 7 set (blinking, or bright on an iCE terminal). Mystic's colour codes stop at |23 (its
// display_codes.txt, "Text Color MCI Codes"); for boards like it the writer gives bit 7 up and
// says so.
#include <stdio.h>

#include "tools/bbsview/formats/text_writer.h"
#include "tools/bbsview/screen.h"

namespace bbsview {
namespace {

std::string Code(int n) {
    char text[4];
    snprintf(text, sizeof text, "|%02d", n);
    return text;
}

bool Digit(char c) { return c >= '0' && c <= '9'; }
bool Alphanumeric(char c) { return Digit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

class PipeDialect : public TextDialect {
public:
    explicit PipeDialect(int highest) : highest_(highest) {}

    uint8_t Nearest(uint8_t attribute, std::string& why) override {
        if ((attribute & 0x80) == 0 || highest_ >= 31) return attribute;
        why = "blinking or bright background: the board's pipe codes stop at |" + std::to_string(highest_) +
              ", shown steady on the dark background";
        return attribute & 0x7F;
    }
    std::string Colour(uint8_t attribute) override {
        int background = (attribute >> 4) & 7;
        return Code(attribute & 0x0F) + Code((attribute & 0x80 ? 24 : 16) + background);
    }
    // A "|" before two digits would read as a colour code, before two letters as one of the
    // boards' MCI codes (Mystic's |UH is the caller's handle): a colour code after the "|" keeps
    // it text.
    std::string Text(uint8_t character, std::string_view following, uint8_t attribute, std::string& why) override {
        if (character == '|' && following.size() >= 2 && Alphanumeric(following[0]) && Alphanumeric(following[1]))
            return "|" + Colour(attribute);
        return PlainByte(character, why);
    }

private:
    int highest_;
};

}  // namespace

Written WritePipe(const Picture& picture, const WriteOptions& options) {
    PipeDialect dialect(options.highest_pipe_code);
    return WriteText(picture, dialect);
}

Picture ReadPipe(std::string_view bytes) {
    uint8_t attribute = kDefaultAttribute;
    return FillPicture(bytes, [&](Screen& screen, size_t at) -> size_t {
        if (bytes[at] == '|' && at + 2 < bytes.size() && Digit(bytes[at + 1]) && Digit(bytes[at + 2])) {
            int n = (bytes[at + 1] - '0') * 10 + (bytes[at + 2] - '0');
            if (n <= 31) {
                if (n < 16) {
                    attribute = uint8_t((attribute & 0xF0) | n);
                } else {
                    attribute = uint8_t((attribute & 0x0F) | ((n - 16) & 7) << 4 | (n >= 24 ? 0x80 : 0));
                }
                screen.Code();
                return 3;
            }
        }
        screen.Byte(uint8_t(bytes[at]), attribute);
        return 1;
    });
}

}  // namespace bbsview
