// quotefile check: what in a quotes file would make sentolar fail or show garbage.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace quotefile {

enum class FindingKind {
    kTooLong,              // more than 79 characters: error 5 when the quote is chosen
    kBeyondTextLimit,      // more than 32,750 characters: error 15 on every run
    kLineFeedAlone,        // LF without CR: sentolar reads on into the next line
    kCarriageReturnAlone,  // CR without LF: a line end to sentolar, not to every editor
    kUtf8,                 // UTF-8 sequences: shown as two or three PC characters each
    kControlByte,          // TAB, ESC and the like: the board shows or obeys them
    kEndOfFileEarly,       // byte 26 with more after it: nothing after it is read
    kEmptyLine,            // an empty quote
    kNoQuote,              // no line at all
};

struct Finding {
    FindingKind kind;
    int line;  // as an editor counts lines (at LF, CR LF or a lone CR), from 1; 0 for the file
    std::string message;
};

// "lines longer than 79", for a count of findings of one kind.
const char* FindingKindName(FindingKind kind);

struct CheckResult {
    int quotes = 0;  // the lines sentolar counts
    std::vector<Finding> findings;           // the first ones of each kind, by line
    std::map<FindingKind, size_t> counts;    // all of them, of each kind
};

// Counts the finding and keeps it while its kind has fewer than shown_per_kind kept.
void AddFinding(CheckResult& result, size_t shown_per_kind, Finding finding);

// Reads the bytes as sentolar does: a line ends at CR (and one LF after it), a LF alone is
// part of the line, byte 26 ends the file. Hints name the command that mends the file called
// name; findings beyond shown_per_kind of a kind are only counted, so that a long file of LF
// ends costs no memory for them.
CheckResult CheckQuotesFile(std::string_view bytes, const std::string& name = "FILE",
                            size_t shown_per_kind = SIZE_MAX);

}  // namespace quotefile
