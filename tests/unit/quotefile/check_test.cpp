// quotefile check: one table row per finding, with the line it is reported at.
#include <gtest/gtest.h>

#include "tools/quotefile/check.h"

namespace {

using quotefile::CheckQuotesFile;
using quotefile::CheckResult;
using quotefile::FindingKind;
using K = FindingKind;

struct Expected {
    FindingKind kind;
    int line;
    bool operator==(const Expected&) const = default;
};

struct CheckCase {
    const char* name;
    int expected_quotes;
    std::vector<Expected> expected;
    std::string input;
};

const CheckCase kCheckCases[] = {
    {"a clean file", 3, {}, "One.\r\nTwo.\r\nThree."},
    {"a clean file with byte 26 at its very end", 2, {}, "One.\r\nTwo.\r\n\x1A"},
    {"79 characters are fine, 80 end a run with error 5", 2, {{K::kTooLong, 2}},
     std::string(79, 'a') + "\r\n" + std::string(80, 'b') + "\r\n"},
    {"beyond the text limit: error 15 on every run", 2, {{K::kTooLong, 1}, {K::kBeyondTextLimit, 2}},
     std::string(32750, 'a') + "\r\n" + std::string(32751, 'b') + "\r\n"},
    {"LF alone: sentolar sees one line, the editor two", 1,
     {{K::kLineFeedAlone, 1}, {K::kLineFeedAlone, 2}}, "One.\nTwo.\nThree.\r\n"},
    {"LF alone makes a long line of short ones", 1, {{K::kLineFeedAlone, 1}, {K::kTooLong, 1}},
     std::string(50, 'a') + "\n" + std::string(50, 'b') + "\r\n"},
    {"CR alone", 2, {{K::kCarriageReturnAlone, 1}}, "One.\rTwo.\r\n"},
    {"UTF-8 sequences, one finding a line", 2, {{K::kUtf8, 1}, {K::kUtf8, 2}},
     "Gr\xC3\xBC\xC3\x9F" "e\r\nEm\xE2\x80\x94" "dash\r\n"},
    {"code page 437 bytes that are no UTF-8 are fine", 1, {}, "Gr\x81\xE1" "e aus M\x81nchen\r\n"},
    {"control bytes, the TAB too", 2, {{K::kControlByte, 1}, {K::kControlByte, 2}},
     "Tab\there\r\nEscape\x1B[0m\r\n"},
    {"byte 26 before the end hides the rest", 2, {{K::kEndOfFileEarly, 2}}, "Shown.\r\nHid\x1A" "den.\r\n"},
    {"empty lines are quotes too", 4, {{K::kEmptyLine, 2}, {K::kEmptyLine, 3}}, "One.\r\n\r\n\r\nFour?\x1A"},
    {"an empty file", 0, {{K::kNoQuote, 0}}, ""},
    {"a file of byte 26 alone", 0, {{K::kNoQuote, 0}}, "\x1A"},
};

TEST(Check, Findings) {
    for (const CheckCase& c : kCheckCases) {
        SCOPED_TRACE(c.name);
        quotefile::CheckResult result = CheckQuotesFile(c.input);
        std::vector<Expected> found;
        for (const quotefile::Finding& f : result.findings) found.push_back({f.kind, f.line});
        EXPECT_EQ(c.expected_quotes, result.quotes);
        EXPECT_EQ(c.expected, found);
    }
}

// The words a sysop reads: what is wrong and what follows from it.
TEST(Check, Messages) {
    struct Case {
        const char* expected;
        std::string input;
    };
    const Case cases[] = {
        {"80 characters, more than 79: a run that picks this quote ends with error 5", std::string(80, 'x')},
        {"UTF-8 for '\u00fc' at column 3, which the board shows as '\u251c\u255d', 1 more; quotefile import "
         "--from lines FILE -o NEW converts it",
         "Gr\xC3\xBC\xC3\x9F" "e"},
        // a C1 control character in UTF-8, which some terminals take for the start of a sequence
        {"UTF-8 for '\\u009B' at column 2, which the board shows as '\u252c\u00a2'; quotefile import --from lines "
         "FILE -o NEW converts it",
         "a\xC2\x9B" "31m"},
        {"control byte 09h (TAB) at column 4", "Tab\there"},
        {"byte 26 ends the file for sentolar here: the 3 bytes after it are never read", "A\x1A\r\nB"},
    };
    for (const Case& c : cases) {
        quotefile::CheckResult result = CheckQuotesFile(c.input);
        ASSERT_FALSE(result.findings.empty()) << c.expected;
        EXPECT_EQ(c.expected, result.findings[0].message);
    }
}

// The hint names the command that mends the file: a raw fortune collection is read as one.
TEST(Check, HintNamesTheMendingCommand) {
    CheckResult lines = CheckQuotesFile("One.\nTwo.\n", "quotes.txt");
    EXPECT_EQ("ends in LF without CR: sentolar reads the next line as part of this quote; quotefile import --from "
              "lines quotes.txt -o NEW makes CR LF ends",
              lines.findings[0].message);
    CheckResult fortune = CheckQuotesFile("One.\n%\nTwo.\n%\n", "fortunes");
    EXPECT_EQ("ends in LF without CR: sentolar reads the next line as part of this quote; quotefile import --from "
              "fortune fortunes -o NEW makes CR LF ends",
              fortune.findings[0].message);
}

// A file of many LF ends keeps only the first findings of a kind, and counts all.
TEST(Check, FindingsBeyondTheShownAreOnlyCounted) {
    std::string input;
    for (int i = 0; i < 1000; ++i) input += "line\n";
    CheckResult result = CheckQuotesFile(input, "f", 10);
    ASSERT_EQ(11u, result.findings.size());  // and the one long line sentolar sees
    EXPECT_EQ(1000u, result.counts[FindingKind::kLineFeedAlone]);
    EXPECT_EQ(FindingKind::kTooLong, result.findings[1].kind);
    EXPECT_EQ(10, result.findings.back().line);
}

}  // namespace
