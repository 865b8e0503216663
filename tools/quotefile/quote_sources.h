// The quotes of one input file, before they are cleaned up: a fortune collection's
// multi-line quotes, or one quote per line.
#pragma once

#include <string>
#include <vector>

#include "tools/quotefile/fortune_index.h"
#include "tools/quotefile/text_lines.h"

namespace quotefile {

enum class Form { kAuto, kFortune, kLines };

struct RawQuote {
    int line;             // where the quote starts in its file, from 1
    std::u32string text;  // its lines joined by blanks
};

// A fortune collection: its quotes are separated by lines that hold the delimiter alone.
bool LooksLikeFortuneFile(const std::vector<Line>& lines, char delimiter = '%');

// The quotes of a fortune collection, in order; rot13 undone where the index says so.
std::vector<RawQuote> FortuneQuotes(const std::vector<Line>& lines, const FortuneIndex& index);

// Every line a quote of its own.
std::vector<RawQuote> LineQuotes(const std::vector<Line>& lines);

}  // namespace quotefile
