// quotefile import: quotes from fortune collections and line files, made into one quotes file
// that sentolar reads: one quote a line, code page 437, CR LF, none longer than the width.
#pragma once

#include <stddef.h>

#include <optional>
#include <string>
#include <vector>

#include "tools/quotefile/quote_sources.h"
#include "tools/quotefile/sentolar_limits.h"
#include "tools/quotefile/text_lines.h"

namespace quotefile {

// The longest line quotefile reads: far beyond any quote, and a file with a longer one is no
// quote collection.
constexpr size_t kLongestLineBytes = 64 * 1024;

struct SourceFile {
    std::string name;
    std::string bytes;
    std::optional<std::string> index;  // the bytes of NAME.dat, when there is one
};

struct ImportOptions {
    Form form = Form::kAuto;  // kAuto: a fortune collection when it has an index or "%" lines
    Encoding encoding = Encoding::kAuto;
    size_t width = kLongestQuote;
    // A quote of more lines is a poem, a dialogue or a picture, which one bulletin line cannot
    // show: left out.
    int max_lines = 2;
};

struct ImportCounts {
    int read = 0, written = 0, too_long = 0, not_convertible = 0, duplicates = 0, empty = 0;
    int too_many_lines = 0, drawings = 0;
};

struct ImportResult {
    std::vector<std::string> quotes;    // code page 437, in the order read
    std::vector<std::string> findings;  // "FILE:LINE: "excerpt": what; left out", one per quote
    std::vector<std::string> files;     // "FILE: how it was read: N quotes"
    std::vector<std::string> warnings;  // an encoding guessed for text that is not plain ASCII
    std::string missing_summary;        // the characters without a code page 437 form, counted
    std::string error;                  // a file that cannot be imported at all; nothing is
                                        // to be written then
    ImportCounts counts;
};

// Every quote of every file, cleaned up; left out: empty quotes, exact duplicates of a quote
// kept before, quotes of more than max_lines lines, quotes with a line that looks like a
// drawing, quotes with a character that has no code page 437 form, and quotes longer than the
// width (each of the last four with a finding).
ImportResult ImportQuotes(const std::vector<SourceFile>& files, const ImportOptions& options);

// The quotes file: every quote followed by CR LF, no byte 26.
std::string QuotesFileBytes(const std::vector<std::string>& quotes);

// "read 9, written 3, too long 1, not convertible 1, duplicates 1, empty 1, too many lines 1,
// drawings 1"
std::string SummaryLine(const ImportCounts& counts);

}  // namespace quotefile
