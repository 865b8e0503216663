// Decoding and line splitting of the files quotefile reads.
#include "tools/quotefile/text_lines.h"

#include "host_common/cp437.h"

namespace quotefile {

Encoding DetectEncoding(std::string_view bytes) {
    for (size_t at = 0; at < bytes.size();) {
        char32_t c = 0;
        size_t length = cp437::DecodeUtf8(bytes.data() + at, bytes.size() - at, c);
        if (length == 0) return Encoding::kCp437;
        at += length;
    }
    return Encoding::kUtf8;
}

std::u32string DecodeText(std::string_view bytes, Encoding encoding) {
    if (encoding == Encoding::kAuto) encoding = DetectEncoding(bytes);
    std::u32string text;
    text.reserve(bytes.size());
    for (size_t at = 0; at < bytes.size();) {
        uint8_t byte = uint8_t(bytes[at]);
        char32_t c = 0;
        size_t length =
            encoding == Encoding::kUtf8 ? cp437::DecodeUtf8(bytes.data() + at, bytes.size() - at, c) : 0;
        if (length == 0) {
            // Code page 437, or a byte that breaks the UTF-8 the caller insisted on: the PC's
            // character, so that it is reported as what it shows.
            c = byte < 0x20 || byte == 0x7F ? char32_t(byte) : cp437::ToUnicode(byte);
            length = 1;
        }
        text += c;
        at += length;
    }
    return text;
}

std::vector<Line> SplitLines(std::u32string_view text) {
    std::vector<Line> lines;
    size_t end = text.find(U'\x1A');
    if (end != std::u32string_view::npos) text = text.substr(0, end);
    size_t at = 0;
    while (at < text.size()) {
        size_t stop = text.find_first_of(U"\r\n", at);
        if (stop == std::u32string_view::npos) stop = text.size();
        lines.push_back({int(lines.size()) + 1, std::u32string(text.substr(at, stop - at))});
        at = stop;
        if (at < text.size() && text[at] == U'\r') ++at;
        if (at < text.size() && text[at] == U'\n') ++at;
    }
    return lines;
}

}  // namespace quotefile
