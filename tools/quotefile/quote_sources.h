// The quotes of one input file, before they are cleaned up: a fortune collection's
// multi-line quotes, or one quote per line, handed on one at a time.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "tools/quotefile/fortune_index.h"

namespace quotefile {

enum class Form { kAuto, kFortune, kLines };

// A quote's text is kept up to this many characters; a longer one is too long for any quotes
// file, and what follows is only counted.
constexpr size_t kLongestRawQuote = 4096;

struct RawQuote {
    int line = 0;         // where the quote starts in its file, from 1
    std::u32string text;  // its lines joined by blanks, at most kLongestRawQuote characters
    bool cut = false;     // the text went on past kLongestRawQuote
    int lines = 0;        // lines with text
    bool drawing = false; // a line of it looks like a drawing rather than words
};

// A fortune collection: its quotes are separated by lines that hold the delimiter alone.
bool LooksLikeFortuneFile(std::string_view bytes, char delimiter = '%');

// A line that is mostly punctuation or lines up columns with runs of blanks: ASCII art, a
// table, a signature box.
bool LooksLikeDrawing(std::u32string_view line);

// Cuts decoded lines into quotes and hands each to the sink as it is complete: for kFortune at
// the delimiter lines (rot13 undone and comments skipped where the index says so), for kLines
// every line a quote of its own.
class QuoteCutter {
public:
    QuoteCutter(Form form, const FortuneIndex& index, std::function<void(RawQuote&&)> sink);
    void Line(int number, std::u32string_view text);
    void Finish();

private:
    void Append(int number, std::u32string_view text);
    void Hand();

    Form form_;
    FortuneIndex index_;
    std::function<void(RawQuote&&)> sink_;
    RawQuote quote_;
};

}  // namespace quotefile
