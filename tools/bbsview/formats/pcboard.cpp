// "@X" colour codes written anew from the picture: upper-case digits, every colour given as it
// is (no save and restore, which the picture has already resolved). @X00 and @XFF would save
// and restore, so those two attributes take their nearest look-alike.
#include <stdio.h>

#include "tools/bbsview/formats/text_writer.h"

namespace bbsview {
namespace {

bool UpperHex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

class PcboardDialect : public TextDialect {
public:
    uint8_t Nearest(uint8_t attribute, std::string& why) override {
        if (attribute == 0x00) {
            // Black on black shows nothing; so does blinking black on black.
            why = "black on black has no code of its own (@X00 saves), written as blinking black on black";
            return 0x80;
        }
        if (attribute == 0xFF) {
            why = "blinking bright white on light grey has no code of its own (@XFF restores), written steady";
            return 0x7F;
        }
        return attribute;
    }
    std::string Colour(uint8_t attribute) override {
        char text[8];
        snprintf(text, sizeof text, "@X%02X", attribute);
        return text;
    }
    // Text that would read as a code gets a colour code after its "@": "@X1E" in a sentence, and
    // "@E1" before a colour code, whose "@" would close it into a board code.
    std::string Text(uint8_t character, std::string_view following, uint8_t attribute, std::string& why) override {
        if (character == '@' && (ReadsAsColour(following) || OpensBoardCode(following))) return "@" + Colour(attribute);
        return PlainByte(character, why);
    }

private:
    static bool ReadsAsColour(std::string_view following) {
        return following.size() >= 3 && following[0] == 'X' && UpperHex(following[1]) && UpperHex(following[2]);
    }
    static bool OpensBoardCode(std::string_view following) {
        if (following.empty() || following[0] < 'A' || following[0] > 'Z') return false;
        for (char c : following)
            if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ':' || c == '_')) return false;
        return true;
    }
};

}  // namespace

Written WritePcboard(const Picture& picture, const WriteOptions&) {
    PcboardDialect dialect;
    return WriteText(picture, dialect);
}

}  // namespace bbsview
