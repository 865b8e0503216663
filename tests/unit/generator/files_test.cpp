// Numbered files: what ReadItem and ReadLine take from the bytes of a file, where byte 26 ends
// it, how output files are emptied and written, and the error numbers of misuse.
#include <algorithm>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

#include "generator_test.h"
#include "platform/host_pc/machine/line_ends.h"

using namespace host::machine;

namespace {

class Files : public GeneratorTest {
protected:
    // Opens the bytes as file 1 and reads them item by item (or line by line) until error 62.
    std::vector<std::string> Items(const std::string& bytes, bool lines) {
        Make("IN.TXT", bytes);
        std::vector<std::string> items;
        EXPECT_EQ(ErrorOf([] { OpenFile(1, "IN.TXT", FileMode::Input); }), 0);
        for (int i = 0; i < 100; ++i) {
            Text item;
            int error = ErrorOf([&] { item = lines ? ReadLine(1) : ReadItem(1); });
            if (error == 62) break;
            EXPECT_EQ(error, 0);
            items.push_back(AsString(item));
        }
        EXPECT_TRUE(AtEndOfFile(1));
        CloseFile(1);
        return items;
    }

    // The lines SkipLines finds in the bytes, read one at a time or all at once.
    int32_t Skipped(const std::string& bytes, int32_t step) {
        Make("IN.TXT", bytes);
        OpenFile(1, "IN.TXT", FileMode::Input);
        int32_t total = 0, longest = 0;
        for (int32_t read = step; read == step;) total += read = SkipLines(1, step, longest);
        EXPECT_TRUE(AtEndOfFile(1));
        CloseFile(1);
        return total;
    }
};

using Strings = std::vector<std::string>;

TEST_F(Files, ReadItem) {
    struct Case {
        Strings expected;
        std::string bytes;
    };
    const Case cases[] = {
        // a comma splits a line; blanks before an item are skipped, after it kept
        {{"a", "b"}, "a, b\r\n"},
        {{"lead", "trail  "}, "   lead\r\ntrail  \r\n"},
        // TABs and lone line feeds are dropped from unquoted items
        {{"ab "}, "a\tb \r\n"},
        {{"abc"}, "a\nb\nc"},
        // empty lines are empty items; a lone CR ends an item too
        {{"", "", "x"}, "\r\n\r\nx"},
        {{"x", "y"}, "x\ry"},
        // quoted: commas, CR LF and byte 26 inside; the rest of the line is the next item
        {{"x,y", "z", "next"}, "\"x,y\" z\r\nnext\r\n"},
        {{"q\x1A\r\n", "z"}, "\"q\x1A\r\n\"\r\nz"},
        {{"a", "b"}, "\"a\"\t \n,b"},
        {{"a", "", "b"}, "\"a\"\r\n\r\nb"},
        {{"open"}, "\"open"},
        {{"", "x"}, "\"\",x"},
        // byte 26 ends an unquoted item and stays, so nothing more can be read
        {{"a"}, "a\x1A,b\r\n"},
        {{"a"}, "a\r\n\x1A\r\nb\r\n"},
        {{}, ""},
        {{}, "   "},
        // an item longer than the 128-byte blocks and the 256-byte pieces
        {{std::string(300, 'i'), "j"}, std::string(300, 'i') + "\r\nj"},
    };
    for (const Case& c : cases) EXPECT_EQ(Items(c.bytes, false), c.expected) << testing::PrintToString(c.bytes);
}

TEST_F(Files, ReadLine) {
    struct Case {
        Strings expected;
        std::string bytes;
    };
    const Case cases[] = {
        {{"one", "two"}, "one\r\ntwo\r\n"},
        {{"one", "two"}, "one\r\ntwo"},              // no line end after the last line
        {{"a\nb\nc\n"}, "a\nb\nc\n"},                // LF-only lines are one line
        {{" \tb  "}, " \tb  \r\n"},                  // nothing is trimmed
        {{"", ""}, "\r\n\r\n"},                      // empty lines count
        {{"a", "", "b"}, "a\r\r\nb"},
        {{"x"}, "x\x1Ay\r\nmore\r\n"},               // byte 26 inside a line ends the file
        {{"x"}, "x\r\n\x1A"},                        // after the last line end: nothing more
        {{}, ""},
        {{}, "\x1A"},
        {{std::string(1000, 'l'), "m"}, std::string(1000, 'l') + "\r\nm\r\n"},
        // the edges of the vector pass's 64-byte steps: CR and byte 26 first and last of a step,
        // lines of 31, 32 and 33 bytes, nothing but CRs
        {Strings(3, std::string(63, 'v')), std::string(63, 'v') + "\r" + std::string(63, 'v') + "\r\n" + std::string(63, 'v')},
        {{std::string(64, 'w')}, std::string(64, 'w') + "\x1A\r\n"},
        {{std::string(63, 'w')}, std::string(63, 'w') + "\x1A\r\n"},
        {Strings(40, std::string(29, 'a')), [] { std::string b; for (int i = 0; i < 40; ++i) b += std::string(29, 'a') + "\r\n"; return b; }()},
        {Strings(40, std::string(30, 'b')), [] { std::string b; for (int i = 0; i < 40; ++i) b += std::string(30, 'b') + "\r\n"; return b; }()},
        {Strings(40, std::string(31, 'c')), [] { std::string b; for (int i = 0; i < 40; ++i) b += std::string(31, 'c') + "\r\n"; return b; }()},
        {Strings(90, ""), std::string(90, '\r')},
    };
    for (host::machine::LineEndSearch search :
         {LineEndSearch::kFastest, LineEndSearch::kSse2, LineEndSearch::kPortable}) {
        host::machine::UseLineEndSearch(search);
        for (const Case& c : cases) {
            EXPECT_EQ(Items(c.bytes, true), c.expected) << testing::PrintToString(c.bytes);
            EXPECT_EQ(Skipped(c.bytes, 1), int32_t(c.expected.size())) << testing::PrintToString(c.bytes);
            EXPECT_EQ(Skipped(c.bytes, 1000), int32_t(c.expected.size())) << testing::PrintToString(c.bytes);
        }
    }
    host::machine::UseLineEndSearch(host::machine::LineEndSearch::kFastest);
}

// The end-to-end cases lay their files out around this boundary: 60 KiB blocks on the host as
// on DOS, a whole number of the DOS side's 4 KiB ones when it has too little memory.
TEST_F(Files, HostBlocksAreSixtyKibibytes) { EXPECT_EQ(FileBlockBytes(0), 60u * 1024); }

TEST_F(Files, ReadingGoesOnFromARememberedPosition) {
    // Lines of every length from 0 to 199 bytes: CR and LF fall on both sides of the boundaries
    // of the 60 KiB blocks and of the 128-byte ones of a second input file.
    std::string bytes;
    std::vector<std::string> lines;
    for (int i = 0; bytes.size() < 200000; ++i) {
        lines.push_back(std::string(size_t(i % 200), char('a' + i % 26)));
        bytes += lines.back() + "\r\n";
    }
    Make("IN.TXT", bytes);
    OpenFile(1, "IN.TXT", FileMode::Input);
    OpenFile(2, "IN.TXT", FileMode::Input);  // the block memory is lent to file 1
    std::vector<uint32_t> positions;
    for (const std::string& line : lines) {
        positions.push_back(InputPosition(1));
        ASSERT_EQ(AsString(ReadLine(1)), line);
        ASSERT_EQ(AsString(ReadLine(2)), line);
    }
    EXPECT_TRUE(AtEndOfFile(1));
    EXPECT_EQ(InputPosition(1), bytes.size());
    for (size_t i : {size_t(0), size_t(1), lines.size() / 2, lines.size() - 1}) {
        SetInputPosition(1, positions[i]);
        SetInputPosition(2, positions[i]);
        EXPECT_EQ(AsString(ReadLine(1)), lines[i]) << i;
        EXPECT_EQ(AsString(ReadLine(2)), lines[i]) << i;
    }
}

TEST_F(Files, EveryOpenInputFileReadsThroughABlockOfItsOwn) {
    // Four input files at once, one in the large block and three in the small ones, read in
    // turn; one that is closed gives its block to the next file opened.
    auto lines_of = [](char letter) {
        std::string bytes;
        for (int i = 0; i < 300; ++i) bytes += std::string(size_t(i % 150), letter) + std::to_string(i) + "\r\n";
        return bytes;
    };
    for (char letter : {'A', 'B', 'C', 'D', 'E'}) Make(std::string(1, letter) + ".TXT", lines_of(letter));
    auto expected = [](char letter, int i) { return std::string(size_t(i % 150), letter) + std::to_string(i); };
    char letter_of[] = {0, 'A', 'B', 'C', 'D'};  // what each file number reads
    for (int n = 1; n <= 4; ++n) OpenFile(n, View(std::string(1, letter_of[n]) + ".TXT"), FileMode::Input);
    for (int i = 0; i < 300; ++i) {
        for (int n = 1; n <= 4; ++n) ASSERT_EQ(AsString(ReadLine(n)), expected(letter_of[n], i)) << n << " " << i;
        if (i == 100) {
            CloseFile(1);
            OpenFile(1, "E.TXT", FileMode::Input);
            letter_of[1] = 'E';
            int32_t longest = 0;
            ASSERT_EQ(SkipLines(1, 101, longest), 101);
        }
        if (i == 200) {
            CloseFile(3);
            OpenFile(3, "E.TXT", FileMode::Input);
            letter_of[3] = 'E';
            SetInputPosition(3, InputPosition(1));
        }
    }
    for (int n = 1; n <= 4; ++n) EXPECT_TRUE(AtEndOfFile(n)) << n;
}

// The lines of a quotes file by the rules, byte by byte: a line ends at CR (and one LF right
// after it), byte 26 ends the file, a last line may lack its CR.
std::vector<std::string> LinesByTheRules(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t i = 0;
    while (i < bytes.size() && bytes[i] != '\x1A') {
        std::string line;
        while (i < bytes.size() && bytes[i] != '\r' && bytes[i] != '\x1A') line += bytes[i++];
        if (i < bytes.size() && bytes[i] == '\r' && ++i < bytes.size() && bytes[i] == '\n') ++i;
        lines.push_back(line);
    }
    return lines;
}

TEST_F(Files, BlockReadersAgreeWithTheRulesOnRandomFiles) {
    // Files of CR, LF, byte 26 and letters, up to three 60 KiB blocks long: whatever falls on a
    // block boundary, ReadLine through the large block and through 128 bytes, and SkipLines,
    // find the same lines as the rules.
    uint32_t state = 12345;
    auto next = [&state](uint32_t below) {
        state = state * 1103515245u + 12345u;
        return (state >> 8) % below;
    };
    for (int round = 0; round < 80; ++round) {
        // the rounds through each search in turn
        host::machine::UseLineEndSearch(host::machine::LineEndSearch(round % 3));
        std::string bytes(size_t(next(3 * 61440 + 500)), 'x');
        for (char& byte : bytes) {
            uint32_t pick = next(100);
            byte = pick < 3 ? '\r' : pick < 5 ? '\n' : char('a' + pick % 26);
        }
        if (round % 4 == 0 && !bytes.empty()) bytes[next(uint32_t(bytes.size()))] = '\x1A';
        std::vector<std::string> expected = LinesByTheRules(bytes);
        Make("R.TXT", bytes);
        OpenFile(1, "R.TXT", FileMode::Input);
        OpenFile(2, "R.TXT", FileMode::Input);  // reads through its own 128 bytes
        for (size_t i = 0; i < expected.size(); ++i) {
            ASSERT_EQ(AsString(ReadLine(1)), expected[i]) << "round " << round << ", line " << i;
            ASSERT_EQ(AsString(ReadLine(2)), expected[i]) << "round " << round << ", line " << i;
        }
        EXPECT_TRUE(AtEndOfFile(1));
        EXPECT_TRUE(AtEndOfFile(2));
        CloseFile(1);
        CloseFile(2);
        EXPECT_EQ(Skipped(bytes, 1), int32_t(expected.size())) << round;
        EXPECT_EQ(Skipped(bytes, 97), int32_t(expected.size())) << round;
    }
    host::machine::UseLineEndSearch(host::machine::LineEndSearch::kFastest);
}

// The error ReadLine meets on the one line of a file, in a child process: a line abandoned by an
// error keeps its text memory, which would change the layout for the next case.
int ReadLineErrorInChild(const std::function<int(const std::function<void()>&)>& error_of) {
    pid_t child = fork();
    if (child == 0) _exit(error_of([] { ReadLine(1); }));
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(Files, SkippedLinesRaiseTheErrorsReadLineWould) {
    // Text memory filled to leave little free, in one region or with a hole before it: lines
    // around the longest that still fits, and around the text limit.
    std::string filler(kMaximumTextLength, 'f');
    for (size_t leave : {size_t(100), size_t(700), size_t(5000), size_t(32000), size_t(40000)}) {
        for (size_t hole : {size_t(0), size_t(3000)}) {
            std::vector<Text> taken;
            taken.reserve(64);  // Text's moves may throw, so a growing vector would copy
            while (TextMemoryAvailable() > leave + hole + 64 + size_t(kMaximumTextLength))
                taken.emplace_back(filler.data(), kMaximumTextLength);
            size_t rest = TextMemoryAvailable() - leave - hole;
            if (rest > 64) taken.emplace_back(filler.data(), int32_t(rest - 64));
            Text gap, wall;
            if (hole != 0) {
                gap = Text(filler.data(), int32_t(hole));
                wall = Text(filler.data(), 8);
            }
            taken.emplace_back(filler.data(), 1);
            gap = Text();
            int32_t fits = LongestLineThatFits();
            int32_t piece = fits - fits % 256;
            for (int32_t length : {0, 1, 255, 256, 257, 513, piece, piece + 1, fits - 1, fits, fits + 1,
                                   kMaximumTextLength, kMaximumTextLength + 1, 33000}) {
                if (length < 0) continue;
                Make("IN.TXT", std::string(size_t(length), 'q') + "\r\nnext\r\n");
                OpenFile(1, "IN.TXT", FileMode::Input);
                int32_t longest = 0;
                int skipped = ErrorOf([&] { SkipLines(1, 1, longest); });
                CloseFile(1);
                OpenFile(1, "IN.TXT", FileMode::Input);
                int read = ReadLineErrorInChild([this](const std::function<void()>& a) { return ErrorOf(a); });
                CloseFile(1);
                EXPECT_EQ(skipped, read) << "leave " << leave << ", hole " << hole << ", line of " << length
                                         << " (fits " << fits << ")";
            }
        }
    }
}

TEST_F(Files, EndOfFileStaysAtByte26) {
    Make("IN.TXT", "x\x1Ay");
    OpenFile(2, "in.txt", FileMode::Input);
    EXPECT_FALSE(AtEndOfFile(2));
    EXPECT_EQ(AsString(ReadLine(2)), "x");
    EXPECT_TRUE(AtEndOfFile(2));
    EXPECT_EQ(ErrorOf([] { ReadLine(2); }), 62);
    EXPECT_EQ(ErrorOf([] { ReadItem(2); }), 62);
    EXPECT_TRUE(AtEndOfFile(2));
}

TEST_F(Files, OpenFileErrors) {
    Make("SUB/");
    Make("THERE.TXT", "x");
    struct Case {
        int error;
        std::string name;
        FileMode mode;
    };
    const Case cases[] = {
        {53, "MISSING.TXT", FileMode::Input},
        {76, "NOWHERE\\THERE.TXT", FileMode::Input},
        {76, "NOWHERE\\NEW.TXT", FileMode::Output},
        {64, "", FileMode::Input},
        {64, "*.TXT", FileMode::Input},
        {64, "THERE.TX?", FileMode::Output},
        {75, "SUB", FileMode::Output},
        {0, "there.txt", FileMode::Input},
        {0, "sub\\new.txt", FileMode::Output},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ErrorOf([&] { OpenFile(3, View(c.name), c.mode); }), c.error) << c.name;
        CloseFile(3);
    }
    // A new file gets the upper-cased name.
    EXPECT_EQ(Contents("SUB/NEW.TXT"), "");
}

TEST_F(Files, NumbersAndModesAreChecked) {
    Make("THERE.TXT", "x");
    OpenFile(1, "THERE.TXT", FileMode::Input);
    EXPECT_EQ(ErrorOf([] { OpenFile(1, "THERE.TXT", FileMode::Input); }), 55);
    EXPECT_EQ(ErrorOf([] { WriteFileText(1, "x"); }), 54);
    EXPECT_EQ(ErrorOf([] { EndFileLine(1); }), 54);
    EXPECT_EQ(ErrorOf([] { ReadLine(2); }), 52);
    EXPECT_EQ(ErrorOf([] { AtEndOfFile(2); }), 52);
    EXPECT_EQ(ErrorOf([] { WriteFileText(2, "x"); }), 52);
    OpenFile(2, "OUT.TXT", FileMode::Output);
    EXPECT_EQ(ErrorOf([] { AtEndOfFile(2); }), 54);
    EXPECT_EQ(ErrorOf([] { ReadItem(2); }), 54);
    CloseFile(7);  // not open: nothing happens
}

// The folder's entries apart from the ones named, as the host lists them.
std::vector<std::string> Entries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(Files, OutputReplacesTheFileOnlyWhenClosed) {
    Make("OLD.TXT", std::string(10000, 'o'));
    OpenFile(3, "old.txt", FileMode::Output);
    WriteFileText(3, "ab");
    WriteFileText(3, "");
    EndFileLine(3);
    WriteFileText(3, "c");
    // Until the close the old file is whole; the new bytes go to one more file beside it, in
    // one piece at the close.
    EXPECT_EQ(Contents("OLD.TXT"), std::string(10000, 'o'));
    std::vector<std::string> during = Entries(folder);
    ASSERT_EQ(during.size(), 2u);
    std::string temporary = during[0] == "OLD.TXT" ? during[1] : during[0];
    EXPECT_EQ(Contents(temporary), "");
    CloseFile(3);
    EXPECT_EQ(Contents("OLD.TXT"), "ab\r\nc");
    EXPECT_EQ(Entries(folder), std::vector<std::string>{"OLD.TXT"});
}

TEST_F(Files, OutputLeftOpenAtTheEndIsDropped) {
    Make("OLD.TXT", "yesterday");
    OpenFile(3, "OLD.TXT", FileMode::Output);
    OpenFile(4, "NEW.TXT", FileMode::Output);
    WriteFileText(3, "half of it");
    WriteFileText(4, "half of it");
    CloseAllFiles();
    EXPECT_EQ(Contents("OLD.TXT"), "yesterday");
    EXPECT_EQ(Entries(folder), std::vector<std::string>{"OLD.TXT"});
}

TEST_F(Files, DeviceIsWrittenInPlace) {
    OpenFile(3, "C:\\DEV\\NULL", FileMode::Output);
    WriteFileText(3, "gone");
    CloseFile(3);
    OpenFile(3, "NUL.BBS", FileMode::Output);
    WriteFileText(3, "gone");
    CloseFile(3);
    EXPECT_EQ(Entries(folder), std::vector<std::string>{});
}

TEST_F(Files, ReadOnlyFileRefusesOutput) {
    Make("LOCKED.TXT", "keep", 0444);
    EXPECT_EQ(ErrorOf([] { OpenFile(3, "LOCKED.TXT", FileMode::Output); }), 75);
    EXPECT_EQ(Contents("LOCKED.TXT"), "keep");
}

TEST_F(Files, ConditionTable) {
    struct Case {
        int number;
        uint16_t dos_error;
    };
    const Case cases[] = {
        {53, 2}, {53, 18}, {76, 3}, {67, 4}, {75, 5}, {75, 1}, {75, 16}, {75, 17}, {7, 8},
        {68, 15}, {68, 20}, {70, 19}, {70, 32}, {70, 33}, {71, 21}, {72, 23}, {72, 25},
        {72, 26}, {72, 27}, {72, 29}, {72, 30}, {27, 28}, {57, 31}, {51, 6}, {51, 11},
        {51, 12}, {51, 13}, {51, 22}, {51, 24}, {241, 7}, {241, 9}, {241, 10}, {75, 99},
    };
    for (const Case& c : cases) EXPECT_EQ(ConditionNumber(c.dos_error), c.number) << c.dos_error;
}

}  // namespace
