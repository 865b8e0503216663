// The command tail, directory entries, drives and directories, and today's date.
#include <time.h>

#include "generator_test.h"
#include "platform/host_pc/dos/dos.h"

using namespace host::board;
using namespace host::dos;

namespace {

class Environment : public GeneratorTest {
protected:
    void SetTail(const std::string& tail) {
        uint16_t psp = DosGetPsp();
        FarWrite8(MakeFarPtr(psp, 0x80), uint8_t(tail.size()));
        for (size_t i = 0; i < tail.size(); ++i) FarWrite8(MakeFarPtr(psp, uint16_t(0x81 + i)), uint8_t(tail[i]));
        FarWrite8(MakeFarPtr(psp, uint16_t(0x81 + tail.size())), 13);
    }
};

TEST_F(Environment, CommandTailLosesOnlyLeadingBlanks) {
    struct Case {
        std::string expected, tail;
    };
    const Case cases[] = {{"", ""}, {"", "   "}, {"my.cfg", "  my.cfg"}, {"a  b ", " a  b "}, {"x\ty", " x\ty"}};
    for (const Case& c : cases) {
        SetTail(c.tail);
        EXPECT_EQ(AsString(CommandTail()), c.expected) << c.tail;
    }
}

TEST_F(Environment, FirstMatchingFileFindsOnlyNormalFiles) {
    Make("SENTOLAR.CFG", "x");
    Make("SUB/");
    Make("SUB/ONE.TXT", "1");
    Make(".HIDDEN.CFG", "h");
    Make("LOCKED.CFG", "r", 0444);
    struct Case {
        std::string expected, name;
    };
    const Case cases[] = {
        {"SENTOLAR.CFG", "SENTOLAR.CFG"},
        {"SENTOLAR.CFG", "sentolar.cfg"},
        {"LOCKED.CFG", "LOCKED.CFG"},   // read-only files count
        {"ONE.TXT", "SUB\\*.*"},
        {"ONE.TXT", "SUB\\"},           // a directory name with its backslash: all of its files
        {"", "SUB"},                    // a directory is no file
        {"", ".HIDDEN.CFG"},            // nor is a hidden one
        {"", "MISSING.CFG"},
        {"", "NOWHERE\\SENTOLAR.CFG"},
        {"", "Q:\\SENTOLAR.CFG"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(AsString(FirstMatchingFile(View(c.name))), c.expected) << c.name;
}

TEST_F(Environment, ChangeDriveTakesTheFirstByte) {
    Make("D/");
    host::dos::ResetDrives("/", ("D=" + folder + "/D").c_str(), folder);
    EXPECT_EQ(ErrorOf([] { ChangeDrive("d:\\anything"); }), 0);
    EXPECT_EQ(DosGetCurrentDrive(), 3);
    EXPECT_EQ(ErrorOf([] { ChangeDrive("c"); }), 0);
    EXPECT_EQ(DosGetCurrentDrive(), 2);
    EXPECT_EQ(ErrorOf([] { ChangeDrive("\\BBS"); }), 76);
    EXPECT_EQ(ErrorOf([] { ChangeDrive("Q:\\"); }), 76);
    EXPECT_EQ(ErrorOf([] { ChangeDrive(""); }), 5);
    EXPECT_EQ(DosGetCurrentDrive(), 2);
}

TEST_F(Environment, ChangeDirectoryAndCurrentDirectory) {
    Make("BBS/");
    Make("BBS/TEXT/");
    std::string start = DosFolder();
    EXPECT_EQ(AsString(CurrentDirectory()), start);
    EXPECT_EQ(ErrorOf([] { ChangeDirectory("bbs\\text"); }), 0);
    EXPECT_EQ(AsString(CurrentDirectory()), start + "\\BBS\\TEXT");
    EXPECT_EQ(ErrorOf([] { ChangeDirectory("C:\\"); }), 0);
    EXPECT_EQ(AsString(CurrentDirectory()), "C:\\");
    // Names made before the call: an error leaves the call without running destructors.
    for (const std::string& bad : {start + "\\B?S", start + "\\*", start + "\\NOWHERE"})
        EXPECT_EQ(ErrorOf([&] { ChangeDirectory(View(bad)); }), 76) << bad;
    EXPECT_EQ(AsString(CurrentDirectory()), "C:\\");
}

TEST_F(Environment, TodayTextIsMonthDayYear) {
    time_t now = time(nullptr);
    std::string text = AsString(TodayText());
    struct tm local;
    localtime_r(&now, &local);
    char expected[16];
    strftime(expected, sizeof expected, "%m-%d-%Y", &local);
    EXPECT_EQ(text, expected);
}

}  // namespace
