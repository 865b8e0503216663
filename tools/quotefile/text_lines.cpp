// Decoding and line splitting of the files quotefile reads.
#include "tools/quotefile/text_lines.h"

#include <iconv.h>

#include <array>

#include "host_common/cp437.h"

namespace quotefile {
namespace {

// The upper half of code page 850, as the C library's iconv knows it; unknown bytes (none in
// glibc's table) stay U+FFFD, which has no code page 437 form and so is reported.
const std::array<char32_t, 128>& Cp850UpperHalf() {
    static const std::array<char32_t, 128> table = [] {
        std::array<char32_t, 128> upper;
        upper.fill(U'\uFFFD');
        iconv_t convert = iconv_open("UTF-32LE", "CP850");
        if (convert == iconv_t(-1)) return upper;
        for (int byte = 0x80; byte <= 0xFF; ++byte) {
            char in[1] = {char(byte)};
            unsigned char out[4] = {};
            char* in_at = in;
            char* out_at = reinterpret_cast<char*>(out);
            size_t in_left = 1, out_left = 4;
            if (iconv(convert, &in_at, &in_left, &out_at, &out_left) != size_t(-1) && out_left == 0)
                upper[size_t(byte - 0x80)] =
                    char32_t(out[0] | out[1] << 8 | out[2] << 16 | uint32_t(out[3]) << 24);
        }
        iconv_close(convert);
        return upper;
    }();
    return table;
}

}  // namespace

const char* EncodingName(Encoding encoding) {
    switch (encoding) {
        case Encoding::kUtf8: return "UTF-8";
        case Encoding::kCp437: return "code page 437";
        case Encoding::kLatin1: return "Latin-1";
        case Encoding::kCp850: return "code page 850";
        case Encoding::kAuto: break;
    }
    return "guessed";
}

bool ParseEncoding(std::string_view name, Encoding& encoding) {
    if (name == "utf-8") encoding = Encoding::kUtf8;
    else if (name == "cp437") encoding = Encoding::kCp437;
    else if (name == "latin1") encoding = Encoding::kLatin1;
    else if (name == "cp850") encoding = Encoding::kCp850;
    else return false;
    return true;
}

Encoding DetectEncoding(std::string_view bytes) {
    for (size_t at = 0; at < bytes.size();) {
        if (uint8_t(bytes[at]) < 0x80) {
            ++at;
            continue;
        }
        char32_t c = 0;
        size_t length = cp437::DecodeUtf8(bytes.data() + at, bytes.size() - at, c);
        if (length == 0) return Encoding::kCp437;
        at += length;
    }
    return Encoding::kUtf8;
}

bool IsAscii(std::string_view bytes) {
    for (char byte : bytes)
        if (uint8_t(byte) >= 0x80) return false;
    return true;
}

std::u32string DecodeText(std::string_view bytes, Encoding encoding) {
    if (encoding == Encoding::kAuto) encoding = DetectEncoding(bytes);
    std::u32string text;
    text.reserve(bytes.size());
    for (size_t at = 0; at < bytes.size();) {
        uint8_t byte = uint8_t(bytes[at]);
        char32_t c = 0;
        size_t length = 1;
        if (byte < 0x20 || byte == 0x7F) {
            c = byte;
        } else if (byte < 0x80) {
            c = byte;
        } else if (encoding == Encoding::kLatin1) {
            c = byte;
        } else if (encoding == Encoding::kCp850) {
            c = Cp850UpperHalf()[byte - 0x80];
        } else {
            length = encoding == Encoding::kUtf8 ? cp437::DecodeUtf8(bytes.data() + at, bytes.size() - at, c) : 0;
            if (length == 0) {
                // Code page 437, or a byte that breaks the UTF-8 the caller insisted on: the PC's
                // character, so that it is reported as what it shows.
                c = cp437::ToUnicode(byte);
                length = 1;
            }
        }
        text += c;
        at += length;
    }
    return text;
}

void ForEachLine(std::string_view bytes, const std::function<bool(int, std::string_view)>& visit) {
    size_t end = bytes.find('\x1A');
    if (end != std::string_view::npos) bytes = bytes.substr(0, end);
    int number = 0;
    size_t at = 0;
    while (at < bytes.size()) {
        size_t stop = at;
        while (stop < bytes.size() && bytes[stop] != '\r' && bytes[stop] != '\n') ++stop;
        if (!visit(++number, bytes.substr(at, stop - at))) return;
        at = stop;
        if (at < bytes.size() && bytes[at] == '\r') ++at;
        if (at < bytes.size() && bytes[at] == '\n') ++at;
    }
}

}  // namespace quotefile
