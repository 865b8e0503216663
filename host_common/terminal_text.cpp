// Visible escapes for the bytes of a message that a terminal would act on.
#include "host_common/terminal_text.h"

#include <stdint.h>
#include <stdio.h>

#include "host_common/cp437.h"

namespace terminal_text {
namespace {

void AppendEscape(std::string& out, const char* format, unsigned value) {
    char escape[8];
    snprintf(escape, sizeof escape, format, value);
    out += escape;
}

}  // namespace

std::string Safe(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        uint8_t byte = uint8_t(text[at]);
        if (byte == '\r' || byte == '\n' || byte == '\t') {
            out += byte == '\r' ? "\\r" : byte == '\n' ? "\\n" : "\\t";
            ++at;
        } else if (byte < 0x20 || byte == 0x7F) {
            AppendEscape(out, "\\x%02X", byte);
            ++at;
        } else if (byte < 0x80) {
            out += char(byte);
            ++at;
        } else {
            char32_t character = 0;
            size_t length = cp437::DecodeUtf8(text.data() + at, text.size() - at, character);
            if (length == 0) {
                AppendEscape(out, "\\x%02X", byte);
                ++at;
            } else if (character < 0xA0) {
                AppendEscape(out, "\\u%04X", unsigned(character));
                at += length;
            } else {
                out.append(text.substr(at, length));
                at += length;
            }
        }
    }
    return out;
}

}  // namespace terminal_text
