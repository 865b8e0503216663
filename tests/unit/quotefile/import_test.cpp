// quotefile import: what becomes of a collection's quotes, one table row per rule.
#include <gtest/gtest.h>

#include "tools/quotefile/import.h"

namespace {

using quotefile::Form;
using quotefile::ImportCounts;
using quotefile::ImportOptions;
using quotefile::ImportQuotes;
using quotefile::SourceFile;

const std::string k79(79, 'x'), k80(80, 'y');

struct ImportCase {
    const char* name;
    std::vector<std::string> expected_quotes;  // code page 437
    std::vector<std::string> expected_findings;
    std::string input;
    Form form = Form::kAuto;
    int max_lines = 2;
};

const ImportCase kImportCases[] = {
    {"multi-line fortune: lines joined by single blanks, white space collapsed",
     {"Man mu\xE1 wissen, dass Stoff und Form -- Pierre Ab\x82lard", "Second."},
     {},
     "Man mu\u00df wissen,\ndass\tStoff  und Form\n\t\t-- Pierre Ab\u00e9lard\n%\n  Second.  \n%\n",
     Form::kAuto, 3},
    {"79 characters stay, 80 are left out with their line",
     {k79},
     {"in:3: \"yyyyyyyyyyyyyyyyyyyyyyyyyyyyyy...\": 80 characters, more than 79; left out"},
     k79 + "\n%\n" + k80 + "\n%\n"},
    {"a quote of 80 characters in two lines counts the blank that joins them",
     {},
     {"in:1: \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa...\": 80 characters, more than 79; left out"},
     std::string(40, 'a') + "\n" + std::string(39, 'b') + "\n%\n"},
    {"typographic characters get their stand-ins, the guillemets stay",
     {"\"Quoted\" - it's... so--they say", "\xAEGuillemets\xAF and a no-break space"},
     {},
     "\u201cQuoted\u201d \u2013 it\u2019s\u2026 so\u2014they say\n%\n"
     "\u00abGuillemets\u00bb and a\u00a0no-break\u202fspace\n%\n"},
    {"a character with no code page 437 form leaves its quote out, reported by its line",
     {"Fine."},
     {"in:3: \"It costs 5 \u20ac in \u00f8re.\": no code page 437 form for '\u20ac' (U+20AC), '\u00f8' (U+00F8); "
      "left out"},
     "Fine.\n%\nIt costs 5 \u20ac\nin \u00f8re.\n%\n"},
    {"exact duplicates go, also when they differed only in white space",
     {"Same words.", "Other words."},
     {},
     "Same words.\n%\nSame  words.\n%\nOther words.\n%\nSame\nwords.\n%\n"},
    {"CR LF, LF and lone CR line ends read the same",
     {"one two", "three four"},
     {},
     "one\r\ntwo\r\n%\r\nthree\rfour\n%"},
    {"empty quotes are dropped",
     {"Only one."},
     {},
     "%\n\n%\n   \n\t\n%\nOnly one.\n%\n%\n"},
    {"backspace overstriking keeps the characters struck",
     {"It's a very *UN*lucky week, bold fine"},
     {},
     "It's a very *__\b\bUN*lucky week, b\bbo\bol\bld\bd fine\n"},
    {"code page 437 input: bytes as the PC shows them, byte 26 ends the file",
     {"Gr\x81\xE1" "e aus M\x81nchen", "\x90t\x82"},
     {},
     "Gr\x81\xE1" "e aus M\x81nchen\r\n\x90t\x82\r\n\x1A" "after the end\r\n",
     Form::kLines},
    {"a line file: every line a quote, no % needed",
     {"First quote.", "Second quote."},
     {},
     "First quote.\nSecond quote.\n\n"},
    {"a finding shows the quote's control bytes as escapes, never as themselves",
     {},
     {"in:1: \"Bad \\x1B[31m red\": no code page 437 form for U+001B; left out"},
     "Bad \x1B[31m red\n"},
    {"--from lines keeps % lines as quotes",
     {"One", "%", "Two"},
     {},
     "One\n%\nTwo\n",
     Form::kLines},
};

TEST(Import, Cases) {
    for (const ImportCase& c : kImportCases) {
        SCOPED_TRACE(c.name);
        ImportOptions options;
        options.form = c.form;
        options.max_lines = c.max_lines;
        quotefile::ImportResult result = ImportQuotes({SourceFile{"in", c.input, {}}}, options);
        EXPECT_EQ(c.expected_quotes, result.quotes);
        EXPECT_EQ(c.expected_findings, result.findings);
    }
}

TEST(Import, CountsAddUp) {
    const std::string input = "Kept.\n%\nKept.\n%\n" + k80 + "\n%\n5 \u20ac\n%\n\n%\n";
    quotefile::ImportResult result =
        ImportQuotes({SourceFile{"in", input, {}}, SourceFile{"again", "Kept.\n   \n", {}}}, {});
    const ImportCounts& n = result.counts;
    EXPECT_EQ(6, n.read);  // 4 in the collection, 2 lines in the line file
    EXPECT_EQ(1, n.written);
    EXPECT_EQ(2, n.duplicates);
    EXPECT_EQ(1, n.too_long);
    EXPECT_EQ(1, n.not_convertible);
    EXPECT_EQ(1, n.empty);  // the blank line; a fortune record without text is no quote at all
    EXPECT_EQ("read 6, written 1, too long 1, not convertible 1, duplicates 2, empty 1, too many lines 0, "
              "drawings 0",
              quotefile::SummaryLine(n));
}

TEST(Import, NarrowerWidth) {
    ImportOptions options;
    options.width = 10;
    quotefile::ImportResult result =
        ImportQuotes({SourceFile{"in", "0123456789\n01234567890\n", {}}}, options);
    EXPECT_EQ(std::vector<std::string>{"0123456789"}, result.quotes);
    EXPECT_EQ(std::vector<std::string>{"in:2: \"01234567890\": 11 characters, more than 10; left out"},
              result.findings);
}

// An index (strfile's NAME.dat): version, count, longest, shortest, flags, delimiter.
std::string Index(uint32_t flags, char delimiter, uint32_t count) {
    std::string bytes;
    auto word = [&](uint32_t w) {
        for (int shift = 24; shift >= 0; shift -= 8) bytes += char(w >> shift & 0xFF);
    };
    word(2);
    word(count);
    word(80);
    word(1);
    word(flags);
    bytes += delimiter;
    bytes += std::string(3, '\0');
    for (uint32_t i = 0; i <= count; ++i) word(i);
    return bytes;
}

TEST(Import, IndexGivesDelimiterRotationAndComments) {
    const std::string text = "##a comment\nUryyb, jbeyq.\n#\nFrpbaq.\n";
    quotefile::ImportResult result =
        ImportQuotes({SourceFile{"rot", text, Index(0x4 | 0x8, '#', 2)}}, {});
    EXPECT_EQ((std::vector<std::string>{"Hello, world.", "Second."}), result.quotes);
    EXPECT_EQ(std::vector<std::string>{"rot: fortune collection with its index, UTF-8: 2 quotes"},
              result.files);
}

TEST(Import, DamagedIndexIsSaidAndLeftAside) {
    quotefile::ImportResult result =
        ImportQuotes({SourceFile{"f", "One.\n%\nTwo.\n", std::string("junk")}}, {});
    EXPECT_EQ((std::vector<std::string>{"One.", "Two."}), result.quotes);
    EXPECT_EQ(std::vector<std::string>{"f.dat: not a fortune index; the collection is read without it"},
              result.findings);
}

TEST(Import, QuotesFileHasCrLfEndsAndNoEndOfFileByte) {
    EXPECT_EQ("One\r\nTwo\r\n", quotefile::QuotesFileBytes({"One", "Two"}));
}

// Quotes a bulletin line cannot show as their author meant: left out, counted, each reported.
TEST(Import, PoemsAndDrawingsAreLeftOut) {
    const std::string penguin = "   .--.\n  |o_o |\n  |:_/ |\n //   \\ \\\n(|     | )\n%\n";
    const std::string table = "Name:     Value\nOther:    Thing\n%\n";
    const std::string poem = "Roses are red,\nviolets are blue,\nthis has three lines.\n%\n";
    const std::string kept = "Short and plain.\n\t\t-- Someone, 1999\n%\n";
    ImportOptions options;
    options.max_lines = 9;
    quotefile::ImportResult loose = ImportQuotes({SourceFile{"in", penguin + table + poem + kept, {}}}, options);
    EXPECT_EQ(2, loose.counts.drawings);
    EXPECT_EQ(0, loose.counts.too_many_lines);
    EXPECT_EQ(2, loose.counts.written);  // the poem and the quote with its author

    quotefile::ImportResult strict = ImportQuotes({SourceFile{"in", penguin + table + poem + kept, {}}}, {});
    EXPECT_EQ(2, strict.counts.too_many_lines);  // penguin and poem: more than 2 lines
    EXPECT_EQ(1, strict.counts.drawings);
    EXPECT_EQ(std::vector<std::string>{"Short and plain. -- Someone, 1999"}, strict.quotes);
    EXPECT_EQ("in:10: \"Roses are red, violets are blu...\": 3 lines, more than 2; left out", strict.findings[2]);
}

TEST(Import, EncodingsByName) {
    struct Case {
        quotefile::Encoding encoding;
        std::string input, expected;  // expected in code page 437
    };
    const Case cases[] = {
        {quotefile::Encoding::kLatin1, "Gr\xFC\xDF" "e aus M\xFCnchen\n", "Gr\x81\xE1" "e aus M\x81nchen"},
        {quotefile::Encoding::kCp850, "\x82t\x82 \x9C\n", "\x82t\x82 \x9C"},  // same bytes as 437 here
        {quotefile::Encoding::kCp437, "\x9B\n", "\x9B"},                        // the PC's cent sign
        {quotefile::Encoding::kUtf8, "\xC3\xBC\n", "\x81"},
    };
    for (const Case& c : cases) {
        ImportOptions options;
        options.encoding = c.encoding;
        quotefile::ImportResult result = ImportQuotes({SourceFile{"in", c.input, {}}}, options);
        EXPECT_EQ(std::vector<std::string>{c.expected}, result.quotes) << quotefile::EncodingName(c.encoding);
        EXPECT_TRUE(result.warnings.empty());
    }
    // Code page 850's 9Bh is o with a stroke, which code page 437 lacks: reported, not shown as the cent sign.
    ImportOptions cp850;
    cp850.encoding = quotefile::Encoding::kCp850;
    quotefile::ImportResult result = ImportQuotes({SourceFile{"in", "\x9B" "re\n", {}}}, cp850);
    EXPECT_EQ(1, result.counts.not_convertible);
    EXPECT_EQ("characters without a code page 437 form: '\u00f8' (U+00F8) in 1 quote", result.missing_summary);
}

TEST(Import, GuessedEncodingOfTextBeyondAsciiIsWarnedOf) {
    quotefile::ImportResult latin = ImportQuotes({SourceFile{"in", "Gr\xFC\xDF" "e\n", {}}}, {});
    ASSERT_EQ(1u, latin.warnings.size());
    EXPECT_EQ("in: not plain ASCII; read as code page 437, a guess (--encoding utf-8, cp437, latin1 or cp850 "
              "says which)",
              latin.warnings[0]);
    EXPECT_TRUE(ImportQuotes({SourceFile{"in", "Plain.\n", {}}}, {}).warnings.empty());
}

TEST(Import, LineLongerThanAnyCollectionsIsAnErrorAndNothingIsKept) {
    std::string input = "Fine.\n" + std::string(quotefile::kLongestLineBytes + 1, 'x') + "\nAlso fine.\n";
    quotefile::ImportResult result = ImportQuotes({SourceFile{"big", input, {}}}, {});
    EXPECT_EQ("big:2: a line of 65537 bytes, more than the 65536 quotefile reads: no quote collection", result.error);
    // One just within is only too long a quote.
    input = std::string(quotefile::kLongestLineBytes, 'x') + "\n";
    result = ImportQuotes({SourceFile{"big", input, {}}}, {});
    EXPECT_EQ("", result.error);
    EXPECT_EQ(1, result.counts.too_long);
    EXPECT_EQ("big:1: \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...\": more than 4096 characters, more than 79; left out",
              result.findings[0]);
}

TEST(Import, ManyUnconvertibleCharactersAreNamedBriefly) {
    quotefile::ImportResult result =
        ImportQuotes({SourceFile{"in", "\u0416\u0417\u0418\u0419\u041a\n\u0416 again\n", {}}}, {});
    ASSERT_EQ(2u, result.findings.size());
    EXPECT_EQ("in:1: \"\u0416\u0417\u0418\u0419\u041a\": no code page 437 form for '\u0416' (U+0416), '\u0417' "
              "(U+0417), '\u0418' (U+0418) and 2 more; left out",
              result.findings[0]);
    EXPECT_EQ("characters without a code page 437 form: '\u0416' (U+0416) in 2 quotes, '\u0417' (U+0417) in 1 "
              "quote, '\u0418' (U+0418) in 1 quote, '\u0419' (U+0419) in 1 quote, '\u041a' (U+041A) in 1 quote",
              result.missing_summary);
}

}  // namespace
