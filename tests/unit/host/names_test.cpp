// DOS names in code page 437 against UTF-8 host names: which host entry a DOS name finds, what a
// new file is called, what find-first and the current directory show a program.
#include "test_machine.h"

using namespace host::board;
using namespace host::dos;
using namespace host::text_screen;

namespace {

// Host names in UTF-8, written as byte escapes. The code page 437 names beside them are what a
// DOS program passes.
//   ä C3 A4 (84h)   Ä C3 84 (8Eh)   å C3 A5 (86h)   Å C3 85 (8Fh)   æ C3 A6 (91h)   Æ C3 86 (92h)
//   ç C3 A7 (87h)   Ç C3 87 (80h)   ⁿ E2 81 BF (FCh)   │ E2 94 82 (B3h)   € E2 82 AC (none)
// "\xE2\x81\xBF\xE2\x94\x82\xC3\x84\xC3\x86\xC3\x87\xC3\xA4" is "ⁿ│ÄÆÇä": its UTF-8 bytes hold
// each of 81h, 82h, 84h, 86h, 87h, 94h and A4h, the code page 437 bytes of ü é ä å ç ö ñ,
// which upper-casing the UTF-8 as code page 437 would change.
constexpr const char* kSevenBytes = "\xE2\x81\xBF\xE2\x94\x82\xC3\x84\xC3\x86\xC3\x87\xC3\xA4";
constexpr const char* kSevenBytesLower = "\xE2\x81\xBF\xE2\x94\x82\xC3\xA4\xC3\xA6\xC3\xA7\xC3\xA4";
constexpr const char* kSevenBytesDos = "\xFC\xB3\x8E\x92\x80\x84";

class Names : public HostMachine {
protected:
    // The host entry that a DOS name finds in a folder holding just these entries ("" when none).
    std::string Found(const std::vector<std::string>& entries, const std::string& dos_name) {
        std::string sub = "case" + std::to_string(++cases_) + "/";
        Make(sub);
        for (const std::string& entry : entries) Make(sub + entry, "x");
        host::dos::ResolvedName resolved;
        host::dos::ResolveName((sub.substr(0, sub.size() - 1) + "\\" + dos_name).c_str(), resolved);
        return resolved.host_last;
    }
    int cases_ = 0;
};

TEST_F(Names, ADosNameFindsTheHostNameThatSpellsItInEitherCase) {
    struct Case {
        std::string found;
        std::vector<std::string> entries;
        std::string dos_name;
    };
    const Case cases[] = {
        {"quotes.txt", {"quotes.txt"}, "QUOTES.TXT"},
        // an umlaut in either case, on either side
        {"b\xC3\xA4r.cfg", {"b\xC3\xA4r.cfg"}, "B\x8ER.CFG"},
        {"B\xC3\xA4r.CFG", {"B\xC3\xA4r.CFG"}, "B\x8ER.CFG"},
        {"B\xC3\x84R.CFG", {"B\xC3\x84R.CFG"}, "B\x8ER.CFG"},
        {"B\xC3\x84R.CFG", {"B\xC3\x84R.CFG"}, "b\x84r.cfg"},
        {"\xC3\xA6\xC3\xA7.txt", {"\xC3\xA6\xC3\xA7.txt"}, "\x92\x80.TXT"},
        // ä and å are two letters, whatever their UTF-8 bytes look like in code page 437
        {"", {"b\xC3\xA5r.cfg"}, "B\x8ER.CFG"},
        {"", {"b\xC3\xA4r.cfg"}, "B\x8FR.CFG"},
        {"", {"b\xC3\xA4r.cfg"}, "BAR.CFG"},
        {kSevenBytesLower, {kSevenBytesLower}, kSevenBytesDos},
        {kSevenBytes, {kSevenBytes}, "\xFC\xB3\x8E\x92\x80\x8E"},
        // of several names that spell it: the exact one, else the first in name order
        {"b\xC3\xA4r", {"B\xC3\x84R", "b\xC3\xA4r"}, "b\x84r"},
        {"B\xC3\x84R", {"b\xC3\xA4r", "B\xC3\x84R"}, "B\x84R"},
        // no code page 437 form (a euro sign, a control character): found by its own bytes only
        {"zitate\xE2\x82\xAC.txt", {"zitate\xE2\x82\xAC.txt"}, "ZITATE\xE2\x82\xAC.TXT"},
        {"", {"zitate\xE2\x82\xAC.txt"}, "ZITATE\xE2\x90\xAC.TXT"},  // 82h upper-cased is no match
        {"", {"zitate\xE2\x82\xAC.txt"}, "ZITATE\x1A.TXT"},  // how the command tail holds it
        {"a\x01.txt", {"a\x01.txt"}, "A\x01.TXT"},
        // a name that is no UTF-8 keeps its bytes, taken as code page 437: Latin-1 "bär" and a
        // name copied from a DOS disk
        {"b\xE4r.cfg", {"b\xE4r.cfg"}, "B\xE4R.CFG"},
        {"b\x84r.cfg", {"b\x84r.cfg"}, "B\x8ER.CFG"},
        // a name written in UTF-8 (a configuration file saved by a Linux editor) still finds its
        // file by the bytes, ASCII letters in either case, and no other bytes changed (the name
        // as DOS cuts it to 8.3 is not upper-cased as code page 437 either)
        {"b\xC3\xA4r.txt", {"b\xC3\xA4r.txt"}, "B\xC3\xA4R.TXT"},
        {"", {"b\xC3\xA5r.txt"}, "B\xC3\xA4R.TXT"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.found, Found(c.entries, c.dos_name)) << c.dos_name;
}

TEST_F(Names, DirectoriesOnTheWayAndDrivesAreFoundTheSameWay) {
    Make("Gr\xC3\xBC\xC3\x9F" "e/");
    Make("Gr\xC3\xBC\xC3\x9F" "e/Zit\xC3\xA4te.txt", "quotes");
    Make("laufwerk-\xC3\xB6/");
    Make("laufwerk-\xC3\xB6/w\xC3\xB6" "chentlich/");
    UseFolderAsCurrent("D=" + folder + "/laufwerk-\xC3\xB6");
    uint16_t handle;
    ASSERT_EQ(0, DosOpenFile("GR\x9A\xE1" "E\\ZIT\x8ETE.TXT", kDosAccessRead, handle));
    DosCloseFile(handle);
    ASSERT_EQ(0, DosChangeDirectory("D:\\W\x99" "CHENTLICH"));
    char path[64];
    ASSERT_EQ(0, DosGetCurrentDirectory(4, path));
    EXPECT_EQ("W\x99" "CHENTLICH", std::string(path));
    ASSERT_EQ(0, DosCreateFile("D:T\x84GLICH.BBS", 0, handle));
    DosCloseFile(handle);
    EXPECT_TRUE(Exists("laufwerk-\xC3\xB6/w\xC3\xB6" "chentlich/T\xC3\x84GLICH.BBS"));
}

TEST_F(Names, ANewFileGetsTheUtf8FormOfItsUpperCasedName) {
    const std::pair<std::string, std::string> cases[] = {
        {"T\xC3\x84GLICH.BBS", "T\x84GLICH.BBS"},
        {"T\xC3\x84GLICH.BBS", "t\x84glich.bbs"},
        {"\xC3\x87\xC3\x9C\xC3\x89\xC3\x85\xC3\x86\xC3\x96\xC3\x91.TXT", "\x87\x81\x82\x86\x91\x94\xA4.TXT"},
        {"\xE2\x81\xBF\xE2\x94\x82\xC3\x84\xC3\x86\xC3\x87\xC3\x84.BBS", "\xFC\xB3\x84\x91\x87\x84.BBS"},
        // a letter without a capital in code page 437 stays as it is (88h, \xC3\xAA, is e-circumflex)
        {"CR\xC3\xAA" "PE.TXT", "cr\x88pe.txt"},
        // cut to 8.3 by characters, not by UTF-8 bytes
        {"\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84.\xC3\x96\xC3\x96\xC3\x96",
         "\x84\x84\x84\x84\x84\x84\x84\x84\x84\x84.\x94\x94\x94\x94"},
    };
    for (const auto& [host_name, dos_name] : cases) {
        uint16_t handle;
        ASSERT_EQ(0, DosCreateFile(dos_name.c_str(), 0, handle)) << dos_name;
        DosCloseFile(handle);
        EXPECT_TRUE(Exists(host_name)) << host_name;
        ASSERT_EQ(0, DosDeleteFile(dos_name.c_str())) << dos_name;
        EXPECT_FALSE(Exists(host_name)) << host_name;
    }
}

TEST_F(Names, FindFirstShowsTheCodePage437FormOfTheHostName) {
    const std::pair<std::string, std::string> cases[] = {  // shown, host name
        {"b\x84r.cfg", "b\xC3\xA4r.cfg"},
        {"\xFC\xB3\x8E\x92\x80\x84", kSevenBytes},
        {"b\xE4r.cfg", "b\xE4r.cfg"},                      // no UTF-8: its bytes
        {"z\xE2\x82\xAC.cfg", "z\xE2\x82\xAC.cfg"},        // no code page 437 form: its bytes
        {"\x84\x84\x84\x84\x84\x84\x84\x84.\x94\x94\x94",  // 12 characters, not 12 UTF-8 bytes
         "\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4.\xC3\xB6\xC3\xB6\xC3\xB6"},
    };
    for (const auto& [shown, host_name] : cases) {
        Make(host_name, "x");
        DosFindResult result{};
        ASSERT_EQ(0, DosFindFirst("*.*", 0, result)) << host_name;
        EXPECT_EQ(shown, std::string(result.name));
        // what find-first shows opens that entry again
        uint16_t handle;
        ASSERT_EQ(0, DosOpenFile(result.name, kDosAccessRead, handle)) << host_name;
        DosCloseFile(handle);
        ASSERT_EQ(0, unlink((folder + "/" + host_name).c_str()));
    }
    Make("b\xC3\xA4r.cfg", "x");
    Make("b\xC3\xA5r.cfg", "x");
    DosFindResult result{};
    ASSERT_EQ(0, DosFindFirst("B\x8F?.CFG", 0, result));
    EXPECT_EQ("b\x86r.cfg", std::string(result.name));
}

TEST_F(Names, TheWorkingFolderShowsInCodePage437AndIsFoundAgain) {
    std::string forty_umlauts;
    for (int i = 0; i < 40; ++i) forty_umlauts += "\xC3\xA4";
    const std::pair<std::string, std::string> cases[] = {  // DOS form of the last part, host name
        {"B\x8ER", "b\xC3\xA4r"},
        {"\xFC\xB3\x8E\x92\x80\x8E", kSevenBytes},
        {"Z\xE2\x82\xAC", "z\xE2\x82\xAC"},  // no code page 437 form: its bytes, a-z raised
        {"B\xE4R", "b\xE4r"},                // no UTF-8: its bytes, taken as code page 437
        {std::string(40, '\x8E'), forty_umlauts},  // 40 of DOS's 63 bytes, though 80 UTF-8 bytes
    };
    const std::string me = DosFolder();
    for (const auto& [dos_part, host_part] : cases) {
        Make(host_part + "/");
        Make(host_part + "/QUOTES.TXT", "q");
        host::dos::ResetDrives("/", nullptr, folder + "/" + host_part);
        EXPECT_EQ(2, DosGetCurrentDrive()) << host_part;  // C:, not a drive of its own
        char path[64];
        ASSERT_EQ(0, DosGetCurrentDirectory(0, path));
        EXPECT_EQ(me.substr(3) + "\\" + dos_part, std::string(path));
        EXPECT_EQ(me + "\\" + dos_part, host::dos::DosFormOfHostPath(folder + "/" + host_part));
        // the program goes elsewhere and comes back by that name, as the generator does
        ASSERT_EQ(0, DosChangeDirectory("C:\\"));
        ASSERT_EQ(0, DosChangeDirectory(("C:\\" + std::string(path)).c_str())) << host_part;
        uint16_t handle;
        ASSERT_EQ(0, DosOpenFile("QUOTES.TXT", kDosAccessRead, handle)) << host_part;
        DosCloseFile(handle);
    }
}

}  // namespace
