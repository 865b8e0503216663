// Cleaning up a quote: overstriking, white space, stand-ins, code page 437.
#include "tools/quotefile/clean_up.h"

#include "host_common/cp437.h"

namespace quotefile {
namespace {

// What an old typewriter-style text leaves on paper: a backspace steps back one character, and
// the character typed over it wins unless it is the underscore of an underline.
std::u32string Overstruck(std::u32string_view text) {
    std::u32string paper;
    size_t at = 0;
    for (char32_t c : text) {
        if (c == U'\b') {
            if (at > 0) --at;
        } else if (at < paper.size()) {
            if (c != U'_') paper[at] = c;
            ++at;
        } else {
            paper += c;
            ++at;
        }
    }
    return paper;
}

bool WhiteSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\v' || c == U'\f'; }

}  // namespace

CleanQuote CleanUp(std::u32string_view text) {
    CleanQuote quote;
    bool blank_pending = false;
    auto append = [&](char byte) {
        if (byte == ' ') {
            blank_pending = !quote.bytes.empty();
            return;
        }
        if (blank_pending) quote.bytes += ' ';
        blank_pending = false;
        quote.bytes += byte;
    };
    for (char32_t c : Overstruck(text)) {
        if (WhiteSpace(c)) {
            append(' ');
        } else if (c > U' ' && c < 0x7F) {
            append(char(c));  // plain ASCII is its own code page 437 byte, and has no stand-in
        } else if (std::optional<std::string_view> stand_in = cp437::Transliteration(c)) {
            for (char byte : *stand_in) append(byte);
        } else if (int byte = cp437::FromUnicode(c); byte >= 0) {
            append(char(byte));
        } else if (quote.missing.find(c) == std::u32string::npos) {
            quote.missing += c;
        }
    }
    return quote;
}

}  // namespace quotefile
