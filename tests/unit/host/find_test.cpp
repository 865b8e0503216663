// Find-first on host directories: DOS wildcard matching, attributes, stable order, errors.
#include "test_machine.h"

using namespace host::board;
using namespace host::dos;
using namespace host::text_screen;

namespace {

TEST(DosNameMatches, FollowsTheRulesOfDirectoryEntries) {
    struct Case {
        bool matches;
        const char* pattern;
        const char* name;
    };
    const Case cases[] = {
        {true, "*.*", "QUOTES.TXT"},
        {true, "*.*", "readme"},
        {true, "*.*", "a.b.c"},
        {true, "*.TXT", "quotes.txt"},
        {false, "*.TXT", "quotes.txt.bak"},
        {true, "*.BAK", "quotes.txt.bak"},
        {true, "QUOTES.TXT", "Quotes.Txt"},
        {false, "QUOTES.TXT", "QUOTES.TX"},
        {false, "QUOTES.TX", "QUOTES.TXT"},
        // '*' takes the rest of its half only
        {true, "Q*.T*", "QUOTES.TXT"},
        {true, "*X.TXT", "QUOTES.TXT"},  // nothing after '*' counts
        {true, "*", "readme"},
        {false, "*", "readme.txt"},
        {true, "*.", "readme"},
        {false, "*.", "readme.txt"},
        {false, "*.TXT", "readme"},
        // '?' takes one character, or none at the end of a half
        {true, "FILE?.TXT", "FILE1.TXT"},
        {true, "FILE?.TXT", "FILE.TXT"},
        {false, "FILE?.TXT", "FILE12.TXT"},
        {true, "FILE??.TXT", "FILE1.TXT"},
        {true, "F?LE.TXT", "FILE.TXT"},
        {false, "F?LE.TXT", "FLE.TXT"},
        {true, "FILE.T??", "FILE.T"},
        {true, "????????.???", "ANYNAME.EXT"},
        {false, "???.*", "ABCD.EXT"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.matches, DosNameMatches(c.pattern, c.name)) << c.pattern << " " << c.name;
}

class FindFirst : public HostMachine {
protected:
    void SetUp() override {
        HostMachine::SetUp();
        for (const char* name : {"QUOTES.TXT", "readme", "Config.cfg", ".hidden.txt", "A.B.C", "file1.txt",
                                 "file12.txt", "averylongname.text"})
            Make(name, "12345");
        Make("locked.txt", "x", 0444);
        Make("sub/");
        Make("sub/inner.txt");
        Make("empty/");
    }
    // The name found, or "error N".
    std::string Find(const std::string& pattern, uint16_t attributes = 0) {
        DosFindResult result{};
        uint16_t error = DosFindFirst(pattern.c_str(), attributes, result);
        if (error) return "error " + std::to_string(error);
        return result.name;
    }
};

TEST_F(FindFirst, GivesTheFirstMatchInNameOrder) {
    struct Case {
        std::string found;
        std::string pattern;
        uint16_t attributes;
    };
    const Case cases[] = {
        {"A.B.C", "*.*", 0},
        {"QUOTES.TXT", "*.TXT", 0},
        {"QUOTES.TXT", "*.txt", 0},
        {"Config.cfg", "CONFIG.CFG", 0},
        {"readme", "*", 0},
        {"readme", "README", 0},
        {"file1.txt", "FILE?.TXT", 0},
        {"file12.txt", "F?LE12.*", 0},
        {"A.B.C", "*.C", 0},
        {"averylongnam", "AVERY*.TEXT", 0},  // the name is cut to 12 bytes
        {"locked.txt", "LOCKED.TXT", 0},     // read-only files are normal files
        {"inner.txt", "SUB\\*.*", 0},
        {"inner.txt", DosFolder() + "\\SUB\\INNER.TXT", 0},
        // hidden (dot) names and directories only when asked for
        {"QUOTES.TXT", "*.TXT", kDosAttrSystem},
        {".hidden.txt", "*.TXT", kDosAttrHidden},
        {"error 18", ".HIDDEN.TXT", 0},
        {"error 18", "SUB", 0},
        {"sub", "SUB", kDosAttrDirectory},
        {"empty", "E*", kDosAttrDirectory},
        // nothing there: 18 "no more files", also for a name that ends in a separator or colon
        {"error 18", "*.XYZ", 0},
        {"error 18", "EMPTY\\*.*", 0},
        {"error 18", "sub/", 0},
        {"error 18", "C:", 0},
        {"error 2", "", 0},
        // no directory or no drive: 3
        {"error 3", "NOWHERE\\*.*", 0},
        {"error 3", "README\\*.*", 0},
        {"error 3", "S?B\\*.*", 0},
        {"error 3", "Q:\\*.*", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(c.found, Find(c.pattern, c.attributes)) << c.pattern;
}

TEST_F(FindFirst, ReportsAttributesSizeAndStamp) {
    DosFindResult result{};
    ASSERT_EQ(0, DosFindFirst("LOCKED.TXT", 0, result));
    EXPECT_EQ(kDosAttrReadOnly | kDosAttrArchive, result.attributes);
    EXPECT_EQ(1u, result.size_bytes);
    ASSERT_EQ(0, DosFindFirst("QUOTES.TXT", 0, result));
    EXPECT_EQ(kDosAttrArchive, result.attributes);
    EXPECT_EQ(5u, result.size_bytes);
    EXPECT_GE(result.date >> 9, 2020 - 1980);  // this year, packed the DOS way
    ASSERT_EQ(0, DosFindFirst("SUB", kDosAttrDirectory, result));
    EXPECT_EQ(kDosAttrDirectory, result.attributes);
    EXPECT_EQ(0u, result.size_bytes);
}

}  // namespace
