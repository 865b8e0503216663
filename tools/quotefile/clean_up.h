// One quote made fit for a quotes file: one line of code page 437 text with single blanks.
#pragma once

#include <string>
#include <string_view>

namespace quotefile {

struct CleanQuote {
    std::string bytes;       // code page 437
    std::u32string missing;  // the characters without a code page 437 form, each once
};

// Backspace overstriking (bold "X\bX", underlined "_\bX") keeps the character struck; TABs,
// and the other blanks become single blanks, runs of them one, none at either end; curly
// quotes, dashes and the ellipsis get their plain stand-ins; everything else its code page 437
// byte, when it has one. The quote is usable only when missing is empty.
CleanQuote CleanUp(std::u32string_view text);

}  // namespace quotefile
