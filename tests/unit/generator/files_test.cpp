// Numbered files: what ReadItem and ReadLine take from the bytes of a file, where byte 26 ends
// it, how output files are emptied and written, and the error numbers of misuse.
#include <algorithm>
#include <filesystem>

#include "generator_test.h"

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
    };
    for (const Case& c : cases) EXPECT_EQ(Items(c.bytes, true), c.expected) << testing::PrintToString(c.bytes);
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
    // Until the close the old file is whole; the new bytes lie in one more file beside it.
    EXPECT_EQ(Contents("OLD.TXT"), std::string(10000, 'o'));
    std::vector<std::string> during = Entries(folder);
    ASSERT_EQ(during.size(), 2u);
    std::string temporary = during[0] == "OLD.TXT" ? during[1] : during[0];
    EXPECT_EQ(Contents(temporary), "ab\r\nc");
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
