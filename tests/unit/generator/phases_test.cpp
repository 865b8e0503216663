// The phases on their own: the centring pad by quote length, and the drive and directory that
// the bulletin writer leaves current after a run and after a failure.
#include "generator_test.h"

#include "generator/bulletin.h"
#include "generator/configuration.h"
#include "generator/quotes.h"
#include "platform/host_pc/dos/dos.h"

using namespace host::board;
using namespace host::dos;

namespace {

using Phases = GeneratorTest;

TEST_F(Phases, CentringPadByQuoteLength) {
    struct Case {
        int pad;  // -1: error 5
        int length;
    };
    const Case cases[] = {{39, 0}, {38, 1}, {38, 3}, {2, 73}, {2, 75}, {1, 76}, {0, 77},
                          {0, 78}, {0, 79}, {-1, 80}, {-1, 81}, {-1, 300}};
    for (const Case& c : cases) {
        Make("QUOTES.TXT", "first\r\n" + std::string(size_t(c.length), 'q') + "\r\nlast\r\n");
        values.QuoteFileName = MakeText("quotes.txt");
        values.QuoteIndex = 2;
        values.ChosenQuote = Text();
        values.CentringPad = Text();
        int error = ErrorOf([] { FetchQuote(); });
        CloseFile(2);
        if (c.pad < 0) {
            EXPECT_EQ(error, 5) << c.length;
            continue;
        }
        EXPECT_EQ(error, 0) << c.length;
        EXPECT_EQ(AsString(values.ChosenQuote), std::string(size_t(c.length), 'q'));
        EXPECT_EQ(AsString(values.CentringPad), std::string(size_t(c.pad), '\xFF')) << c.length;
    }
}

TEST_F(Phases, CountingGoesBeyond32767Lines) {
    std::string quotes;
    for (int i = 1; i <= 40000; ++i) quotes += "q" + std::to_string(i) + "\r\n";
    Make("QUOTES.TXT", quotes);
    values.QuoteFileName = MakeText("QUOTES.TXT");
    CountQuotes();
    EXPECT_EQ(values.QuoteCount, 40000);
    // The remembered starts lie 1,024 lines apart for this file: lines on both sides of them.
    for (int index : {39999, 1, 2, 1023, 1024, 1025, 1026, 2048, 2049, 32768, 32769, 39937, 40000}) {
        values.QuoteIndex = index;
        FetchQuote();
        EXPECT_EQ(AsString(values.ChosenQuote), "q" + std::to_string(index));
    }
}

class Bulletin : public GeneratorTest {
protected:
    void SetUp() override {
        GeneratorTest::SetUp();
        Make("WORK/");
        Make("OUT/");
        Make("D/");
        Make("D/TEXT/");
        host::dos::ResetDrives("/", ("D=" + folder + "/D").c_str(), folder + "/WORK");
        values.RuleLine = RepeatCharacter(79, "\xCD");
        values.MonthNumber = 5;
        values.MonthNames[5] = MakeText("Mai\xFF");
        values.OutputFileName = MakeText("bull.bbs");
    }
};

TEST_F(Bulletin, DriveAndDirectoryComeBackAfterARun) {
    std::string work = DosFolder() + "\\WORK";
    values.OutputDirectory = MakeText(View(DosFolder() + "\\OUT"));
    EXPECT_EQ(ErrorOf([] { WriteBulletin(); }), 0);
    EXPECT_EQ(AsString(CurrentDirectory()), work);
    EXPECT_EQ(Contents("OUT/BULL.BBS").size() > 0, true);
}

TEST_F(Bulletin, AnotherDriveKeepsTheOutputDirectoryAsItsOwn) {
    std::string work = DosFolder() + "\\WORK";
    values.OutputDirectory = MakeText("d:\\text");
    EXPECT_EQ(ErrorOf([] { WriteBulletin(); }), 0);
    EXPECT_EQ(AsString(CurrentDirectory()), work);
    EXPECT_EQ(Contents("D/TEXT/BULL.BBS").size() > 0, true);
    char path[64];
    ASSERT_EQ(DosGetCurrentDirectory(4, path), 0);
    EXPECT_EQ(std::string(path), "TEXT");
}

TEST_F(Bulletin, AFailureLeavesTheOutputPlaceCurrent) {
    Make("OUT/LOCKED.BBS", "old", 0444);
    struct Case {
        int error;
        std::string directory, file_name, current_after;
    };
    const std::string work = DosFolder() + "\\WORK";
    const Case cases[] = {
        {5, "", "x.bbs", work},
        {76, "\\OUT", "x.bbs", work},
        {76, "Q:\\OUT", "x.bbs", work},
        {76, "D:\\NOWHERE", "x.bbs", "D:\\"},
        {76, "D:\\TE*", "x.bbs", "D:\\"},
        {64, "D:\\TEXT", "", "D:\\TEXT"},
        {64, "D:\\TEXT", "*.BBS", "D:\\TEXT"},
        {76, "D:\\TEXT", "NOWHERE\\X.BBS", "D:\\TEXT"},
        {75, DosFolder() + "\\OUT", "LOCKED.BBS", DosFolder() + "\\OUT"},
    };
    for (const Case& c : cases) {
        host::dos::ResetDrives("/", ("D=" + folder + "/D").c_str(), folder + "/WORK");
        values.OutputDirectory = MakeText(View(c.directory));
        values.OutputFileName = MakeText(View(c.file_name));
        EXPECT_EQ(ErrorOf([] { WriteBulletin(); }), c.error) << c.directory << " " << c.file_name;
        EXPECT_EQ(AsString(CurrentDirectory()), c.current_after) << c.directory << " " << c.file_name;
        CloseFile(3);
    }
    EXPECT_EQ(Contents("OUT/LOCKED.BBS"), "old");
}

}  // namespace

namespace {

using Configuration = GeneratorTest;

TEST_F(Configuration, FileGoneOrNamedWithWildcard) {
    values.ConfigurationFileName = MakeText("GONE.CFG");
    EXPECT_EQ(ErrorOf([] { ReadConfiguration(); }), 53);
    values.ConfigurationFileName = MakeText("*.CFG");
    EXPECT_EQ(ErrorOf([] { ReadConfiguration(); }), 64);
}

TEST_F(Configuration, ThirteenItemsInOrderTheSecondDropped) {
    Make("SENTOLAR.CFG", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n12\r\n13\r\n14\r\n");
    values.ConfigurationFileName = MakeText("SENTOLAR.CFG");
    ASSERT_EQ(ErrorOf([] { ReadConfiguration(); }), 0);
    const Text* items[] = {&values.HeaderTitle, &values.OutputDirectory, &values.OutputFileName,
                           &values.DateStyle, &values.HeaderText, &values.QuoteFileName, &values.FirstLine,
                           &values.FooterLine, &values.LastLine, &values.RuleColour, &values.HeaderColour,
                           &values.QuoteColour};
    const char* expected[] = {"1", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13"};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(AsString(*items[i]), expected[i]);
    // File 1 is closed again: the number can be opened anew.
    EXPECT_EQ(ErrorOf([] { OpenFile(1, "SENTOLAR.CFG", FileMode::Input); }), 0);
}

}  // namespace
