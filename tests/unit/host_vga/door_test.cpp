// The intro door's reading of what a caller's terminal sends, its drop files and its choice of
// a way of drawing.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/host_pc/door/door_choice.h"
#include "platform/host_pc/door/drop_file.h"
#include "platform/host_pc/door/half_blocks.h"
#include "platform/host_pc/door/input_parser.h"
#include "tests/unit/common/scratch_files.h"

namespace {

using host::door::ChooseGraphics;
using host::door::Choice;
using host::door::DoorOptions;
using host::door::DropFile;
using host::door::Graphics;
using host::door::InputParser;
using host::door::TerminalReport;

InputParser Fed(const std::string& bytes, bool expect_replies = true) {
    InputParser parser;
    parser.ExpectReplies(expect_replies);
    parser.Feed(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    parser.Idle();
    return parser;
}

TEST(DoorInput, RepliesAreReadAndNotTakenForKeys) {
    struct Case {
        const char* what;
        std::string bytes;
        bool cterm, sixel, cursor;
        int rows, columns;
    } cases[] = {
        {"SyncTERM", "\x1b[=67;84;101;114;109;1;332c", true, false, false, 0, 0},
        {"xterm vt340", "\x1b[?63;1;2;4;6;9;15;22c", false, true, false, 0, 0},
        {"no Sixel", "\x1b[?62;22c", false, false, false, 0, 0},
        {"size then attributes", "\x1b[50;132R\x1b[?62;4c", false, true, true, 50, 132},
        {"a claimed 65535 x 65535", "\x1b[65535;65535R\x1b[?1c", false, false, true, 1000, 1000},
        {"numbers past any range", "\x1b[99999999999999999999;7R\x1b[?1c", false, false, true, 1000,
         7},
        {"IcyTerm is no CTerm", "\x1b[=73;99;121;84;101;114;109;1c", false, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        InputParser parser = Fed(c.bytes);
        const TerminalReport& report = parser.Report();
        EXPECT_EQ(1, report.attributes) << c.what;
        EXPECT_EQ(c.cterm, report.cterm) << c.what;
        EXPECT_EQ(c.sixel, report.sixel) << c.what;
        EXPECT_EQ(c.cursor, report.cursor) << c.what;
        EXPECT_EQ(c.rows, report.rows) << c.what;
        EXPECT_EQ(c.columns, report.columns) << c.what;
        EXPECT_EQ(0, parser.TakeKeys()) << c.what;
    }
    TerminalReport syncterm = Fed("\x1b[=67;84;101;114;109;1;332c").Report();
    EXPECT_EQ(1, syncterm.cterm_major);
    EXPECT_EQ(332, syncterm.cterm_minor);
}

TEST(DoorInput, KeysCountOnceEach) {
    struct Case {
        const char* what;
        std::string bytes;
        int keys;
    } cases[] = {
        {"letters", "ab", 2},
        {"Ctrl+C", "\x03", 1},
        {"cursor up", "\x1b[A", 1},
        {"F1 the VT way", "\x1bOP", 1},
        {"F5", "\x1b[15~", 1},
        {"Esc alone", "\x1b", 1},
        {"Alt+x", "\x1bx", 1},
        {"F3 with Shift looks like a cursor report", "\x1b[1;2R", 1},
        {"a sequence too long to keep", "\x1b[" + std::string(500, '1') + "~", 1},
        {"one that never ends", "\x1b[" + std::string(500, '1'), 0},
        {"UTF-8 umlaut, two bytes", "\xc3\xa4", 2},
    };
    for (const Case& c : cases) {
        InputParser parser = Fed(c.bytes, false);
        EXPECT_EQ(c.keys, parser.TakeKeys()) << c.what;
        EXPECT_FALSE(parser.Report().cursor) << c.what;
    }
}

TEST(DoorInput, CacheListingAndJpegXlAnswer) {
    std::string md5(32, 'a');
    TerminalReport report =
        Fed("\x1b[=1;1-n\x1b_SyncTERM:C;L\nbbs-intro-first.jxl\t" + md5 + "\nbad line\nx\t12\n\x1b\\")
            .Report();
    EXPECT_TRUE(report.jxl_answered);
    EXPECT_TRUE(report.jxl);
    EXPECT_TRUE(report.cache_listed);
    ASSERT_EQ(1u, report.cached.size());
    EXPECT_EQ("bbs-intro-first.jxl", report.cached[0].first);
    EXPECT_EQ(md5, report.cached[0].second);

    // A listing of thousands of files keeps a bounded number; one that never ends is cut off
    // and what follows it is read again.
    std::string many = "\x1b_SyncTERM:C;L\n";
    for (int i = 0; i < 5000; ++i) many += "f" + std::to_string(i) + "\t" + md5 + "\n";
    EXPECT_EQ(InputParser::kLargestCacheEntries, Fed(many + "\x1b\\").Report().cached.size());
    InputParser endless = Fed("\x1b_" + std::string(2 << 20, 'A') + "\x1b[?62;4c");
    EXPECT_TRUE(endless.Report().sixel);
}

// A DOOR.SYS whose lines 20 and 21 are graphics and rows, the lines before them filler.
std::string DoorSys(const std::string& graphics, const std::string& rows) {
    std::string text;
    for (int i = 1; i < 20; ++i) text += "x\r\n";
    return text + graphics + "\r\n" + rows + "\r\n";
}

TEST(DoorDropFile, Door32AndDoorSys) {
    std::string folder = ::testing::TempDir() + "door_drop_" + std::to_string(getpid());
    MakeHostEntry(folder + "/", "", 0755);
    struct Case {
        const char* name;
        std::string content;
        bool ok, ansi;
        int rows;
    } cases[] = {
        {"DOOR32.SYS", "2\n5\n38400\nBBS\n1\nJo\nJo\n10\n60\n1\n1\n", true, true, 0},
        {"door32.sys", "2\r\n5\r\n38400\r\nBBS\r\n1\r\nJo\r\nJo\r\n10\r\n60\r\n0\r\n1\r\n", true,
         false, 0},
        {"DOOR32.SYS", "2\n5\n", false, true, 0},
        {"DOOR.SYS", DoorSys("GR", "40"), true, true, 40},
        {"DOOR.SYS", DoorSys("NG", "25"), true, false, 25},
        {"DOOR.SYS", DoorSys("GR", "99999"), true, true, 0},
        {"DOOR.SYS", DoorSys("GR", "40").substr(0, 30), false, true, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        std::string path = folder + "/" + std::to_string(n++) + "/" + c.name;
        MakeHostEntry(path.substr(0, path.rfind('/') + 1), "", 0755);
        MakeHostEntry(path, c.content, 0644);
        DropFile drop;
        std::string error;
        EXPECT_EQ(c.ok, host::door::ReadDropFile(path, drop, error)) << path << error;
        if (!c.ok) continue;
        EXPECT_EQ(c.ansi, drop.ansi) << path;
        EXPECT_EQ(c.rows, drop.rows) << path;
    }
    DropFile drop;
    std::string error;
    EXPECT_FALSE(host::door::ReadDropFile(folder, drop, error));
    EXPECT_NE(std::string::npos, error.find("not a regular file"));
    EXPECT_FALSE(host::door::ReadDropFile(folder + "/none/DOOR.SYS", drop, error));
    RemoveHostTree(folder);
}

TEST(DoorChoice, BestFirstAndOverrides) {
    TerminalReport syncterm, syncterm_old, sixel, silent;
    syncterm.cterm = syncterm.jxl = syncterm.jxl_answered = true;
    syncterm_old.cterm = true;
    sixel.sixel = true;
    sixel.cursor = true;
    sixel.rows = 50;
    sixel.columns = 132;
    struct Case {
        const char* what;
        const TerminalReport* report;
        bool jxl_built;
        Graphics asked, expected;
        int columns, rows;
    } cases[] = {
        {"SyncTERM with JPEG XL", &syncterm, true, Graphics::kAuto, Graphics::kJxl, 80, 25},
        {"a build without libjxl", &syncterm, false, Graphics::kAuto, Graphics::kBlocks16, 80, 25},
        {"SyncTERM without JPEG XL", &syncterm_old, true, Graphics::kAuto, Graphics::kBlocks16, 80,
         25},
        {"Sixel at its size", &sixel, true, Graphics::kAuto, Graphics::kSixel, 132, 50},
        {"silence", &silent, true, Graphics::kAuto, Graphics::kBlocks, 80, 25},
        {"override", &sixel, true, Graphics::kBlocks, Graphics::kBlocks, 132, 50},
    };
    for (const Case& c : cases) {
        DoorOptions options;
        options.graphics = c.asked;
        Choice choice;
        std::string error;
        ASSERT_TRUE(ChooseGraphics(options, nullptr, *c.report, c.jxl_built, choice, error)) << c.what;
        EXPECT_EQ(c.expected, choice.graphics) << c.what;
        EXPECT_EQ(c.columns, choice.columns) << c.what;
        EXPECT_EQ(c.rows, choice.rows) << c.what;
    }
    DoorOptions jxl;
    jxl.graphics = Graphics::kJxl;
    Choice choice;
    std::string error;
    EXPECT_FALSE(ChooseGraphics(jxl, nullptr, silent, false, choice, error));
    DropFile no_ansi{false, 0}, rows{true, 40};
    EXPECT_FALSE(ChooseGraphics(DoorOptions{}, &no_ansi, sixel, true, choice, error));
    ASSERT_TRUE(ChooseGraphics(DoorOptions{}, &rows, silent, true, choice, error));
    EXPECT_EQ(40, choice.rows);
    ASSERT_TRUE(ChooseGraphics(DoorOptions{}, &rows, sixel, true, choice, error));
    EXPECT_EQ(50, choice.rows) << "the terminal's own report comes first";
}

TEST(DoorOptionsParsing, ValuesAndRefusals) {
    struct Case {
        std::vector<std::string> words;
        bool ok;
    } cases[] = {
        {{"--door"}, true},
        {{"--door", "--graphics", "sixel", "--fps", "10", "--seconds", "30", "--dropfile", "D"}, true},
        {{"--door", "--graphics", "png"}, false},
        {{"--door", "--fps", "0"}, false},
        {{"--door", "--fps", "71"}, false},
        {{"--door", "--seconds", "1x"}, false},
        {{"--door", "--seconds"}, false},
        {{"--door", "--colours", "16"}, false},
        {{"--door", "stray"}, false},
    };
    for (const Case& c : cases) {
        std::vector<char*> argv = {const_cast<char*>("intro")};
        for (const std::string& w : c.words) argv.push_back(const_cast<char*>(w.c_str()));
        DoorOptions options;
        std::string error;
        EXPECT_EQ(c.ok, host::door::ParseDoorOptions(int(argv.size()), argv.data(), 1, options, error))
            << c.words.back();
    }
}

TEST(DoorColours, NearestFindsEveryColourOfItsSet) {
    for (int i = 16; i < 256; ++i)
        EXPECT_EQ(i, host::door::Nearest256(host::door::Colour256(uint8_t(i)))) << i;
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(i, host::door::Nearest16(host::door::Colour16(uint8_t(i)))) << i;
}

}  // namespace
