// Cutting an input file into quotes.
#include "tools/quotefile/quote_sources.h"

#include "tools/quotefile/text_lines.h"

namespace quotefile {
namespace {

bool Blank(char32_t c) { return c == U' ' || c == U'\t'; }

bool BlankLine(std::u32string_view text) {
    for (char32_t c : text)
        if (!Blank(c)) return false;
    return true;
}

char32_t Rot13(char32_t c) {
    if (c >= U'a' && c <= U'z') return U'a' + (c - U'a' + 13) % 26;
    if (c >= U'A' && c <= U'Z') return U'A' + (c - U'A' + 13) % 26;
    return c;
}

// A letter or digit of any script; the PC's line and block characters are drawing.
bool WordCharacter(char32_t c) {
    if (c < 0x80) return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
    if (c >= 0x2500 && c <= 0x25FF) return false;  // box drawing, blocks, geometric shapes
    return c >= 0xC0 && c != 0xD7 && c != 0xF7;
}

}  // namespace

bool LooksLikeFortuneFile(std::string_view bytes, char delimiter) {
    bool found = false;
    ForEachLine(bytes, [&](int, std::string_view line) {
        found = line.size() == 1 && line[0] == delimiter;
        return !found;
    });
    return found;
}

bool LooksLikeDrawing(std::u32string_view line) {
    size_t first = 0, last = line.size();
    while (first < last && Blank(line[first])) ++first;
    while (last > first && Blank(line[last - 1])) --last;
    size_t shown = 0, words = 0, blank_run = 0;
    for (size_t i = first; i < last; ++i) {
        if (Blank(line[i])) {
            if (++blank_run >= 3) return true;
            continue;
        }
        blank_run = 0;
        ++shown;
        if (WordCharacter(line[i])) ++words;
    }
    return shown >= 3 && words * 2 < shown;
}

QuoteCutter::QuoteCutter(Form form, const FortuneIndex& index, std::function<void(RawQuote&&)> sink)
    : form_(form), index_(index), sink_(std::move(sink)) {}

void QuoteCutter::Line(int number, std::u32string_view text) {
    if (form_ == Form::kLines) {
        Append(number, text);
        Hand();
        return;
    }
    const char32_t delimiter = char32_t(uint8_t(index_.delimiter));
    if (text.size() == 1 && text[0] == delimiter) {
        Hand();
        return;
    }
    if (index_.comments && text.size() >= 2 && text[0] == delimiter && text[1] == delimiter) return;
    // A quote starts at its first line with text; blank lines before it belong to nothing.
    if (quote_.line == 0 && BlankLine(text)) return;
    Append(number, text);
}

void QuoteCutter::Finish() {
    if (form_ == Form::kFortune) Hand();
}

void QuoteCutter::Append(int number, std::u32string_view text) {
    if (quote_.line == 0) {
        quote_.line = number;
    } else if (!quote_.cut) {
        quote_.text += U' ';
    }
    if (!BlankLine(text)) ++quote_.lines;
    if (!quote_.drawing && LooksLikeDrawing(text)) quote_.drawing = true;
    for (char32_t c : text) {
        if (quote_.text.size() >= kLongestRawQuote) {
            quote_.cut = true;
            break;
        }
        quote_.text += index_.rotated && form_ == Form::kFortune ? Rot13(c) : c;
    }
}

void QuoteCutter::Hand() {
    // A line file's empty line is a quote too (an empty one, dropped later); a fortune record
    // without text is none.
    if (quote_.line != 0) sink_(std::move(quote_));
    quote_ = RawQuote{};
}

}  // namespace quotefile
