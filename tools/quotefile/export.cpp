// Writing a quotes file in the forms of the boards' own quote features.
#include "tools/quotefile/export.h"

#include <stdint.h>

#include <algorithm>

#include "host_common/cp437.h"
#include "tools/quotefile/text_lines.h"

namespace quotefile {
namespace {

void PutWord(std::string& bytes, uint32_t word) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes += char(word >> shift & 0xFF);
}

// Why the board would show the quote wrong, or "" when it shows it as it stands.
std::string Unfit(std::string_view quote, ExportFormat format) {
    if (format != ExportFormat::kMystic) return "";
    if (quote[0] == '*') return "starts with *, which Mystic takes for the line before a quote";
    if (quote.find('|') != std::string_view::npos) return "holds |, which starts a Mystic display code";
    return "";
}

}  // namespace

bool ParseExportFormat(std::string_view name, ExportFormat& format) {
    if (name == "mystic") format = ExportFormat::kMystic;
    else if (name == "maximus") format = ExportFormat::kMaximus;
    else if (name == "fortune") format = ExportFormat::kFortune;
    else if (name == "lines") format = ExportFormat::kLines;
    else return false;
    return true;
}

ExportResult ExportQuotes(const std::string& name, std::string_view quotes_file, ExportFormat format) {
    ExportResult result;
    ForEachLine(quotes_file, [&](int number, std::string_view quote) {
        if (quote.empty()) return true;
        std::string why = Unfit(quote, format);
        if (!why.empty()) {
            result.findings.push_back(name + ":" + std::to_string(number) + ": " + why + "; left out");
            return true;
        }
        ++result.written;
        switch (format) {
            case ExportFormat::kMystic: result.bytes += "*\r\n" + std::string(quote) + "\r\n"; break;
            case ExportFormat::kMaximus:
                if (result.written > 1) result.bytes += "\r\n";
                result.bytes += std::string(quote) + "\r\n";
                break;
            case ExportFormat::kFortune: result.bytes += cp437::ToUtf8(quote) + "\n%\n"; break;
            case ExportFormat::kLines: result.bytes += cp437::ToUtf8(quote) + "\n"; break;
        }
        return true;
    });
    if (format == ExportFormat::kFortune) result.index = FortuneIndexBytes(result.bytes);
    return result;
}

std::string FortuneIndexBytes(std::string_view collection) {
    std::vector<uint32_t> offsets{0};
    uint32_t longest = 0, shortest = UINT32_MAX;
    size_t start = 0;
    for (size_t at = 0; at < collection.size();) {
        size_t end = collection.find('\n', at);
        if (end == std::string_view::npos) break;
        if (end - at == 1 && collection[at] == '%') {
            uint32_t length = uint32_t(at - start);
            longest = std::max(longest, length);
            shortest = std::min(shortest, length);
            start = end + 1;
            offsets.push_back(uint32_t(start));
        }
        at = end + 1;
    }
    std::string bytes;
    PutWord(bytes, 2);
    PutWord(bytes, uint32_t(offsets.size() - 1));
    PutWord(bytes, longest);
    PutWord(bytes, offsets.size() > 1 ? shortest : 0);
    PutWord(bytes, 0);
    bytes += '%';
    bytes += std::string(3, '\0');
    for (uint32_t offset : offsets) PutWord(bytes, offset);
    return bytes;
}

}  // namespace quotefile
