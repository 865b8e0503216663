// Code page 437 as Unicode code points, from the text side's table of UTF-8 texts.
#include "font_cp437.h"

#include "text_side.h"

namespace host {

uint32_t Cp437ToUnicode(uint8_t code) {
    const auto* p = reinterpret_cast<const uint8_t*>(Cp437ToUtf8(code));
    if (p[0] < 0x80) return p[0];
    int more = p[0] >= 0xF0 ? 3 : p[0] >= 0xE0 ? 2 : 1;
    uint32_t code_point = p[0] & (0x3F >> more);
    for (int i = 1; i <= more; ++i) code_point = code_point << 6 | (p[i] & 0x3F);
    return code_point;
}

int UnicodeToCp437(uint32_t code_point) {
    if (code_point >= 0x20 && code_point < 0x7F) return int(code_point);
    for (int code = 1; code < 256; ++code)
        if (Cp437ToUnicode(uint8_t(code)) == code_point) return code;
    return -1;
}

}  // namespace host
