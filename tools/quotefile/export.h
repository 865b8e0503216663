// quotefile export: a quotes file made into the form of a board's own quote feature.
//
// - mystic: Mystic BBS's quotes.dat, shown by its |QO display code: each quote on the line after
//   a line that starts with '*'; code page 437, CR LF. (Mystic BBS Sysop Documentation, Display
//   Codes, wiki.mysticbbs.com/doku.php?id=displaycodes.) A quote that starts with '*' would be
//   read as such a line, and a '|' starts a display code: quotes with either are left out.
// - maximus: the file that Maximus's "Uses Quote" names: quotes separated by blank lines; code
//   page 437, CR LF. (Maximus 2.02 System Reference Manual, max_ref.doc, MAX.CTL reference.)
// - fortune: a fortune collection, each quote followed by a line of '%', in UTF-8 with LF, and
//   its index NAME.dat as strfile(8) lays it out, so that fortune(6) reads it.
// - lines: one quote a line in UTF-8 with LF, for boards that speak UTF-8.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quotefile {

enum class ExportFormat { kMystic, kMaximus, kFortune, kLines };

// The names the command line takes: mystic, maximus, fortune, lines.
bool ParseExportFormat(std::string_view name, ExportFormat& format);

struct ExportResult {
    std::string bytes;
    std::string index;                  // fortune: the bytes of OUT.dat
    std::vector<std::string> findings;  // "IN:LINE: why; left out"
    int written = 0;
};

// The quotes of a quotes file as sentolar reads it (code page 437, a line a quote, byte 26 ends
// it; empty lines are no quotes), in the format.
ExportResult ExportQuotes(const std::string& name, std::string_view quotes_file, ExportFormat format);

// strfile's index of a fortune collection whose quotes each end with "%\n": version 2, the count,
// the longest and shortest quote in bytes, no flags, the delimiter '%', then the offset of every
// quote and of the end of the text, all 32-bit big-endian.
std::string FortuneIndexBytes(std::string_view collection);

}  // namespace quotefile
