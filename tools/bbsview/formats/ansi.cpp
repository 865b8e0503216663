// ANSI display files: the SGR sequences of ECMA-48 (CSI n;...;n m) as SyncTERM's cterm.adoc and
// ANSI.SYS take them, with code page 437 bytes (ansi) or the same characters as UTF-8 (utf8).
//   0 reset to light grey on black, 1 bright foreground, 5 blink, 22 and 25 their ends,
//   30-37 foreground, 40-47 background, 90-97 bright foreground, 100-107 bright background.
// Without --ice bit 7 is written as blink (SGR 5). With --ice the ansi file still says SGR 5,
// the iCE convention of the art scene: a viewer in iCE mode (SAUCE's iCE flag) shows it as a
// bright background. A utf8 file, meant for today's terminals, says 100-107 instead.
#include <string>

#include "host_common/cp437.h"
#include "tools/bbsview/colours.h"
#include "tools/bbsview/formats/text_writer.h"
#include "tools/bbsview/screen.h"

namespace bbsview {
namespace {

constexpr char kEscape = 27;

class AnsiDialect : public TextDialect {
public:
    AnsiDialect(bool utf8, bool ice) : utf8_(utf8), ice_(ice) {}

    std::string Colour(uint8_t attribute) override {
        int foreground = attribute & 0x0F, background = (attribute >> 4) & 0x07;
        bool high = (attribute & 0x80) != 0;
        std::string s = "\x1b[0";
        if (foreground >= 8) s += ";1";
        if (high && !(utf8_ && ice_)) s += ";5";
        s += ";" + std::to_string(30 + kAnsiColourOrder[foreground & 7]);
        s += ";" + std::to_string((high && utf8_ && ice_ ? 100 : 40) + kAnsiColourOrder[background]);
        return s + "m";
    }
    std::string Text(uint8_t character, std::string_view, uint8_t, std::string& why) override {
        if (utf8_) return std::string(cp437::Utf8Of(character));
        if (character == kEscape) {
            why = "the escape character starts a sequence in ANSI";
            return "";
        }
        return PlainByte(character, why);
    }
    std::string End(uint8_t attribute) override { return attribute == kDefaultAttribute ? "" : "\x1b[0m"; }

private:
    bool utf8_, ice_;
};

// The PC colour of an ANSI colour number 0-7.
int PcColour(int ansi) {
    for (int pc = 0; pc < 8; ++pc)
        if (kAnsiColourOrder[pc] == ansi) return pc;
    return 7;
}

void ApplySgr(int n, uint8_t& attribute) {
    if (n == 0) {
        attribute = kDefaultAttribute;
    } else if (n == 1) {
        attribute |= 0x08;
    } else if (n == 22) {
        attribute &= uint8_t(~0x08);
    } else if (n == 5 || n == 6) {
        attribute |= 0x80;
    } else if (n == 25) {
        attribute &= 0x7F;
    } else if (n >= 30 && n <= 37) {
        attribute = uint8_t((attribute & 0xF8) | PcColour(n - 30));
    } else if (n == 39) {
        attribute = uint8_t((attribute & 0xF8) | 7);
    } else if (n >= 40 && n <= 47) {
        attribute = uint8_t((attribute & 0x8F) | PcColour(n - 40) << 4);
    } else if (n == 49) {
        attribute &= 0x8F;
    } else if (n >= 90 && n <= 97) {
        attribute = uint8_t((attribute & 0xF0) | 8 | PcColour(n - 90));
    } else if (n >= 100 && n <= 107) {
        attribute = uint8_t((attribute & 0x0F) | 0x80 | PcColour(n - 100) << 4);
    }
}

}  // namespace

Written WriteAnsi(const Picture& picture, const WriteOptions& options, bool utf8) {
    AnsiDialect dialect(utf8, options.ice);
    return WriteText(picture, dialect);
}

Picture ReadAnsi(std::string_view bytes, bool utf8) {
    uint8_t attribute = kDefaultAttribute;
    return FillPicture(bytes, [&](Screen& screen, size_t at) -> size_t {
        char c = bytes[at];
        if (c == kEscape && at + 1 < bytes.size() && bytes[at + 1] == '[') {
            // CSI: parameters, then one final byte from @ to ~; only SGR changes the picture.
            size_t end = at + 2;
            while (end < bytes.size() && !(bytes[end] >= '@' && bytes[end] <= '~')) ++end;
            if (end < bytes.size() && bytes[end] == 'm') {
                std::string_view parameters = bytes.substr(at + 2, end - at - 2);
                int n = 0;
                for (char p : parameters) {
                    if (p == ';') {
                        ApplySgr(n, attribute);
                        n = 0;
                    } else if (p >= '0' && p <= '9') {
                        n = n * 10 + (p - '0');
                    }
                }
                ApplySgr(n, attribute);
            }
            screen.Code();
            return end + 1 - at;
        }
        if (c == '\r') {
            screen.CarriageReturn();
        } else if (c == '\n') {
            screen.LineFeed();
        } else if (c == '\t') {
            screen.Tab();
        } else if (utf8 && uint8_t(c) >= 0x80) {
            char32_t character = 0;
            size_t length = cp437::DecodeUtf8(bytes.data() + at, bytes.size() - at, character);
            int byte = length > 0 ? cp437::FromUnicode(character) : -1;
            screen.Write(byte >= 0 ? uint8_t(byte) : uint8_t('?'), attribute);
            return length > 0 ? length : 1;
        } else {
            screen.Write(uint8_t(c), attribute);
        }
        return 1;
    });
}

}  // namespace bbsview
