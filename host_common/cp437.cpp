// The code page 437 table and the conversions between it and Unicode.
#include "host_common/cp437.h"

#include <stdio.h>

#include <array>

namespace cp437 {
namespace {

// Row = high digit of the byte, column = low digit.
constexpr char32_t kTable[256] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 00
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 08
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 10
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 18
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,  // 20
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,  // 28
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,  // 30
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,  // 38
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,  // 40
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,  // 48
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,  // 50
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,  // 58
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,  // 60
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,  // 68
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,  // 70
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,  // 78
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};

// Look-alikes that people type for the same shapes.
struct Alias {
    char32_t character;
    uint8_t byte;
};
constexpr Alias kAliases[] = {
    {0x03B2, 0xE1},  // Greek beta for sharp s
    {0x03BC, 0xE6},  // Greek mu for the micro sign
    {0x2126, 0xEA},  // the ohm sign for Greek omega
};

// Typographic characters and their plain stand-ins, in code point order.
struct StandIn {
    char32_t character;
    std::string_view text;
};
constexpr StandIn kStandIns[] = {
    {0x00A0, " "},    // no-break space
    {0x00AD, ""},     // soft hyphen
    {0x00B4, "'"},    // acute accent, typed for the apostrophe on German keyboards
    {0x02BC, "'"},    // modifier letter apostrophe
    {0x2000, " "}, {0x2001, " "}, {0x2002, " "}, {0x2003, " "}, {0x2004, " "},  // en quad ...
    {0x2005, " "}, {0x2006, " "}, {0x2007, " "}, {0x2008, " "}, {0x2009, " "},  // ... thin space
    {0x200A, " "},    // hair space
    {0x200B, ""},     // zero-width space
    {0x200C, ""},     // zero-width non-joiner
    {0x200D, ""},     // zero-width joiner
    {0x2010, "-"},    // hyphen
    {0x2011, "-"},    // non-breaking hyphen
    {0x2012, "-"},    // figure dash
    {0x2013, "-"},    // en dash
    {0x2014, "--"},   // em dash
    {0x2015, "--"},   // horizontal bar
    {0x2018, "'"},    // left single quotation mark
    {0x2019, "'"},    // right single quotation mark, the apostrophe
    {0x201A, "'"},    // single low-9 quotation mark
    {0x201B, "'"},    // single high-reversed-9 quotation mark
    {0x201C, "\""},   // left double quotation mark
    {0x201D, "\""},   // right double quotation mark
    {0x201E, "\""},   // double low-9 quotation mark
    {0x201F, "\""},   // double high-reversed-9 quotation mark
    {0x2026, "..."},  // horizontal ellipsis
    {0x202F, " "},    // narrow no-break space
    {0x2032, "'"},    // prime
    {0x2033, "\""},   // double prime
    {0x2039, "<"},    // single left-pointing angle quotation mark
    {0x203A, ">"},    // single right-pointing angle quotation mark
    {0x205F, " "},    // medium mathematical space
    {0x2060, ""},     // word joiner
    {0x2212, "-"},    // minus sign
    {0x3000, " "},    // ideographic space
    {0xFEFF, ""},     // zero-width no-break space, the byte-order mark
};

// The UTF-8 forms, made once from the table.
// Every byte's UTF-8 form, made by the compiler: the table's characters all lie below U+10000,
// so three bytes hold each.
struct Utf8Form {
    char bytes[3];
    uint8_t length;
};
constexpr std::array<Utf8Form, 256> kUtf8Forms = [] {
    std::array<Utf8Form, 256> forms{};
    for (int b = 0; b < 256; ++b) {
        char32_t c = kTable[b];
        Utf8Form& form = forms[size_t(b)];
        if (c < 0x80) {
            form = Utf8Form{{char(c), 0, 0}, 1};
        } else if (c < 0x800) {
            form = Utf8Form{{char(0xC0 | (c >> 6)), char(0x80 | (c & 0x3F)), 0}, 2};
        } else {
            form = Utf8Form{{char(0xE0 | (c >> 12)), char(0x80 | ((c >> 6) & 0x3F)), char(0x80 | (c & 0x3F))}, 3};
        }
    }
    return forms;
}();
static_assert([] {
    for (char32_t c : kTable)
        if (c >= 0x10000) return false;
    return true;
}());

std::string CodePointName(char32_t c) {
    char name[16];
    snprintf(name, sizeof name, "U+%04X", unsigned(c));
    return name;
}

}  // namespace

char32_t ToUnicode(uint8_t byte) { return kTable[byte]; }

std::string_view Utf8Of(uint8_t byte) {
    const Utf8Form& form = kUtf8Forms[byte];
    return std::string_view(form.bytes, form.length);
}

int FromUnicode(char32_t c) {
    if (c >= 0x20 && c < 0x7F) return int(c);
    if (c < 0x20 || c == 0x7F) return -1;
    for (int b = 1; b < 256; ++b)
        if (kTable[b] == c) return b;
    for (const Alias& alias : kAliases)
        if (alias.character == c) return alias.byte;
    return -1;
}

std::optional<std::string_view> Transliteration(char32_t c) {
    for (const StandIn& stand_in : kStandIns)
        if (stand_in.character == c) return stand_in.text;
    return std::nullopt;
}

std::string ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char b : bytes) out += Utf8Of(uint8_t(b));
    return out;
}

std::string EncodeUtf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
    return out;
}

size_t DecodeUtf8(const char* bytes, size_t count, char32_t& c) {
    if (count == 0) return 0;
    auto byte = [&](size_t i) { return uint8_t(bytes[i]); };
    uint8_t lead = byte(0);
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3
                                    : (lead >> 3) == 30 ? 4 : 0;
    if (length == 0 || length > count) return 0;
    c = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        c = (c << 6) | (byte(i) & 0x3F);
    }
    static constexpr char32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kSmallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    return length;
}

bool FromUtf8(std::string_view utf8, std::string& bytes, std::string& error) {
    bytes.clear();
    size_t position = 1;
    for (size_t at = 0; at < utf8.size(); ++position) {
        char32_t c = 0;
        size_t length = DecodeUtf8(utf8.data() + at, utf8.size() - at, c);
        if (length == 0) {
            error = "byte " + std::to_string(at + 1) + " (character " + std::to_string(position) +
                    ") is not valid UTF-8";
            return false;
        }
        int byte = FromUnicode(c);
        if (byte < 0) {
            bool control = c < 0x20 || (c >= 0x7F && c < 0xA0);
            std::string shown;
            if (!control) shown = " '" + std::string(utf8.substr(at, length)) + "'";
            error = "character " + CodePointName(c) + shown + " at position " +
                    std::to_string(position) +
                    (control ? " is a control character" : " has no code page 437 form");
            return false;
        }
        bytes += char(byte);
        at += length;
    }
    return true;
}

}  // namespace cp437
