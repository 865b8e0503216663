// quotefile check: what in a quotes file would make sentolar fail or show garbage.
#pragma once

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
    std::vector<Finding> findings;
};

// Reads the bytes as sentolar does: a line ends at CR (and one LF after it), a LF alone is
// part of the line, byte 26 ends the file.
CheckResult CheckQuotesFile(std::string_view bytes);

}  // namespace quotefile
