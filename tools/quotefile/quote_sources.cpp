// Cutting an input file into quotes.
#include "tools/quotefile/quote_sources.h"

namespace quotefile {
namespace {

bool Blank(const std::u32string& text) { return text.find_first_not_of(U" \t") == std::u32string::npos; }

char32_t Rot13(char32_t c) {
    if (c >= U'a' && c <= U'z') return U'a' + (c - U'a' + 13) % 26;
    if (c >= U'A' && c <= U'Z') return U'A' + (c - U'A' + 13) % 26;
    return c;
}

}  // namespace

bool LooksLikeFortuneFile(const std::vector<Line>& lines, char delimiter) {
    for (const Line& line : lines)
        if (line.text.size() == 1 && line.text[0] == char32_t(delimiter)) return true;
    return false;
}

std::vector<RawQuote> FortuneQuotes(const std::vector<Line>& lines, const FortuneIndex& index) {
    const char32_t delimiter = char32_t(index.delimiter);
    std::vector<RawQuote> quotes;
    RawQuote quote{0, {}};
    auto finish = [&] {
        if (quote.line != 0) quotes.push_back(quote);
        quote = {0, {}};
    };
    for (const Line& line : lines) {
        if (line.text.size() == 1 && line.text[0] == delimiter) {
            finish();
            continue;
        }
        if (index.comments && line.text.size() >= 2 && line.text[0] == delimiter && line.text[1] == delimiter)
            continue;
        // A quote starts at its first line with text; blank lines before it belong to nothing.
        if (quote.line == 0 && Blank(line.text)) continue;
        if (quote.line == 0) {
            quote.line = line.number;
        } else {
            quote.text += U' ';
        }
        for (char32_t c : line.text) quote.text += index.rotated ? Rot13(c) : c;
    }
    finish();
    return quotes;
}

std::vector<RawQuote> LineQuotes(const std::vector<Line>& lines) {
    std::vector<RawQuote> quotes;
    for (const Line& line : lines) quotes.push_back({line.number, line.text});
    return quotes;
}

}  // namespace quotefile
