// DOS names on the host: case-insensitive resolution, both separators, drive-relative names,
// per-drive current directories, and the DOS error codes of open, create and change directory.
#include <sys/stat.h>
#include <unistd.h>

#include "test_machine.h"

using namespace host::board;
using namespace host::dos;
using namespace host::text_screen;

namespace {

class Paths : public HostMachine {
protected:
    void SetUp() override {
        HostMachine::SetUp();
        Make("Bbs/");
        Make("Bbs/Text/");
        Make("Bbs/Quotes.txt", "quotes");
        Make("file.txt", "file");
        Make("readme", "readme");
        Make("locked.txt", "locked", 0444);
    }
    uint16_t Open(const std::string& name, uint8_t access = kDosAccessRead) {
        uint16_t handle = 0;
        uint16_t error = DosOpenFile(name.c_str(), access, handle);
        if (error == 0) DosCloseFile(handle);
        return error;
    }
    std::string CurrentDirectory(uint8_t drive = 0) {
        char path[64];
        EXPECT_EQ(DosGetCurrentDirectory(drive, path), 0);
        return path;
    }
};

TEST_F(Paths, OpenGivesTheDosErrorCodes) {
    struct Case {
        uint16_t error;
        std::string name;
    };
    const std::string me = DosFolder();
    const Case cases[] = {
        // exact and case-insensitive names, both separators, . and ..
        {0, "file.txt"},
        {0, "FILE.TXT"},
        {0, "BBS\\QUOTES.TXT"},
        {0, "bbs/quotes.txt"},
        {0, "Bbs\\Text\\..\\Quotes.txt"},
        {0, ".\\BBS\\.\\QUOTES.TXT"},
        {0, "README."},  // a final dot stands for no extension
        {0, me + "\\FILE.TXT"},
        {0, "C:\\..\\..\\..\\..\\..\\..\\..\\.." + me.substr(2) + "\\FILE.TXT"},  // .. stays at the root
        {0, "c:bbs\\quotes.txt"},  // relative to C:'s current directory
        // blanks in a name part are dropped, as DOSBox drops them
        {0, "FILE.TXT "},
        {0, "FILE .TXT"},
        {0, "BBS \\QUO TES.TXT"},
        // the file itself is missing: 2; a directory on the way is missing or a file: 3
        {2, "MISSING.TXT"},
        {2, "BBS\\MISSING.TXT"},
        {3, "NOWHERE\\QUOTES.TXT"},
        {3, "FILE.TXT\\QUOTES.TXT"},
        {3, "\\NOWHERE-AT-ALL\\X"},
        // a wildcard names no file (2), in a directory no path (3); an empty name is no file
        {2, "BBS\\*.TXT"},
        {2, "FILE.TX?"},
        {3, "B?S\\QUOTES.TXT"},
        {2, ""},
        {2, "FILE.TXT."},
        // a directory is no file: 5
        {5, "BBS"},
        {5, "bbs\\text"},
        {5, "BBS\\"},
        {5, "C:\\"},
        // no such drive: "path not found", as the DOS path functions say
        {3, "Q:\\FILE.TXT"},
        {3, "Q:FILE.TXT"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.error, Open(c.name)) << c.name;
}

TEST_F(Paths, AReadOnlyFileRefusesWritingEvenToRoot) {
    EXPECT_EQ(0, Open("LOCKED.TXT", kDosAccessRead));
    EXPECT_EQ(5, Open("LOCKED.TXT", kDosAccessWrite));
    EXPECT_EQ(5, Open("locked.txt", kDosAccessReadWrite));
    uint16_t handle;
    EXPECT_EQ(5, DosCreateFile("LOCKED.TXT", 0, handle));
    EXPECT_EQ("locked", Contents("locked.txt"));
    EXPECT_EQ(12, Open("FILE.TXT", 3));  // no such access code
}

TEST_F(Paths, CreateUsesTheExistingEntryOrTheUpperCasedName) {
    uint16_t handle;
    ASSERT_EQ(0, DosCreateFile("bbs\\new.txt", 0, handle));
    DosCloseFile(handle);
    EXPECT_TRUE(Exists("Bbs/NEW.TXT"));
    EXPECT_FALSE(Exists("Bbs/new.txt"));

    ASSERT_EQ(0, DosCreateFile("BBS/QUOTES.TXT", 0, handle));  // the existing Quotes.txt, emptied
    DosCloseFile(handle);
    EXPECT_EQ("", Contents("Bbs/Quotes.txt"));
    EXPECT_FALSE(Exists("Bbs/QUOTES.TXT"));

    // A new name loses its blanks; a host entry with blanks in its name is still found.
    ASSERT_EQ(0, DosCreateFile("BBS \\BLANK.TXT  ", 0, handle));
    DosCloseFile(handle);
    EXPECT_TRUE(Exists("Bbs/BLANK.TXT"));
    Make("two words.txt", "host name");
    ASSERT_EQ(0, DosCreateFile("TWO WORDS.TXT", 0, handle));
    DosCloseFile(handle);
    EXPECT_EQ("", Contents("two words.txt"));
    EXPECT_FALSE(Exists("TWOWORDS.TXT"));

    EXPECT_EQ(3, DosCreateFile("NOWHERE\\NEW.TXT", 0, handle));
    EXPECT_EQ(3, DosCreateFile("NEW*.TXT", 0, handle));
    EXPECT_EQ(5, DosCreateFile("BBS", 0, handle));
    EXPECT_EQ(3, DosCreateFile("Q:\\NEW.TXT", 0, handle));
    EXPECT_EQ(2, DosCreateFile("BBS\\", 0, handle));

    ASSERT_EQ(0, DosCreateFile("RO.TXT", kDosAttrReadOnly, handle));
    DosCloseFile(handle);
    struct stat st;
    ASSERT_EQ(0, stat((folder + "/RO.TXT").c_str(), &st));
    EXPECT_EQ(0u, st.st_mode & 0222);
}

TEST_F(Paths, CurrentDirectoryIsTheHostOneInDosForm) {
    const std::string me = DosFolder();
    EXPECT_EQ(2, DosGetCurrentDrive());
    EXPECT_EQ(me.substr(3), CurrentDirectory());
    EXPECT_EQ(me.substr(3), CurrentDirectory(3));
    char path[64];
    EXPECT_EQ(15, DosGetCurrentDirectory(17, path));  // Q:
    EXPECT_EQ(15, DosGetCurrentDirectory(1, path));   // A: is not there

    EXPECT_EQ(0, DosChangeDirectory("bbs\\text"));
    EXPECT_EQ(me.substr(3) + "\\BBS\\TEXT", CurrentDirectory());
    EXPECT_EQ(0, Open("..\\QUOTES.TXT"));
    EXPECT_EQ(0, DosChangeDirectory("C:.."));
    EXPECT_EQ(me.substr(3) + "\\BBS", CurrentDirectory());
    EXPECT_EQ(0, DosChangeDirectory("C:\\"));
    EXPECT_EQ("", CurrentDirectory());
    EXPECT_EQ(0, DosChangeDirectory(".."));  // the root stays the root
    EXPECT_EQ("", CurrentDirectory());
    EXPECT_EQ(0, DosChangeDirectory((me + "\\Bbs\\").c_str()));
    EXPECT_EQ(me.substr(3) + "\\BBS", CurrentDirectory());

    // Failures leave the directory as it was.
    const std::pair<uint16_t, const char*> failures[] = {
        {3, "NOWHERE"}, {3, "QUOTES.TXT"}, {3, "TE*"}, {3, "T?XT"}, {2, ""}, {3, "Q:\\"}, {3, "Q:"},
    };
    for (const auto& [error, name] : failures) EXPECT_EQ(error, DosChangeDirectory(name)) << name;
    EXPECT_EQ(me.substr(3) + "\\BBS", CurrentDirectory());
}

// A program that notes its directory, goes into a folder below it and changes back (as sentolar
// does around the bulletin) comes back to the host folder it was in, even where another entry
// has the same DOS name and comes first in name order.
TEST_F(Paths, ChangingBackToTheNotedDirectoryFindsTheSameHostFolder) {
    Make("Twin/");
    Make("twin/");
    Make("twin/out/");
    host::dos::ResetDrives("/", nullptr, folder + "/twin");
    char noted[64];
    ASSERT_EQ(0, DosGetCurrentDirectory(0, noted));
    ASSERT_EQ(0, DosChangeDirectory("OUT"));
    ASSERT_EQ(0, DosChangeDirectory((std::string("C:\\") + noted).c_str()));
    uint16_t handle = 0;
    ASSERT_EQ(0, DosCreateFile("BACK.TXT", 0, handle));
    DosCloseFile(handle);
    EXPECT_TRUE(Exists("twin/BACK.TXT"));
    EXPECT_FALSE(Exists("Twin/BACK.TXT"));
}

TEST_F(Paths, MappedDrivesKeepTheirOwnCurrentDirectory) {
    Make("d/");
    Make("d/Sub/");
    Make("d/Sub/In.txt", "in");
    Make("e/");
    UseFolderAsCurrent("D=" + folder + "/d;e=" + folder + "/e;F=" + folder + "/missing");
    EXPECT_EQ(2, DosGetCurrentDrive());
    EXPECT_EQ("", CurrentDirectory(4));
    EXPECT_EQ(0, Open("D:\\SUB\\IN.TXT"));
    EXPECT_EQ(2, Open("D:IN.TXT"));

    EXPECT_EQ(0, DosChangeDirectory("D:SUB"));  // D:'s directory changes, C: stays current
    EXPECT_EQ(2, DosGetCurrentDrive());
    EXPECT_EQ("SUB", CurrentDirectory(4));
    EXPECT_EQ(0, Open("D:IN.TXT"));
    EXPECT_EQ(0, Open("d:..\\sub\\in.txt"));

    EXPECT_EQ(26, DosSelectDrive(3));
    EXPECT_EQ(3, DosGetCurrentDrive());
    EXPECT_EQ("SUB", CurrentDirectory());
    EXPECT_EQ(0, Open("IN.TXT"));
    EXPECT_EQ(26, DosSelectDrive(5));  // F: named a missing folder, so it is not there
    EXPECT_EQ(3, DosGetCurrentDrive());
    EXPECT_EQ(26, DosSelectDrive(4));
    EXPECT_EQ(4, DosGetCurrentDrive());
    EXPECT_EQ(26, DosSelectDrive(200));
    EXPECT_EQ(4, DosGetCurrentDrive());
}

TEST_F(Paths, HostPathsTakeTheDriveWithTheLongestRoot) {
    Make("d/");
    UseFolderAsCurrent("D=" + folder + "/d");
    EXPECT_EQ("D:\\X\\Y", host::dos::DosFormOfHostPath(folder + "/d/x/y"));
    EXPECT_EQ("D:\\", host::dos::DosFormOfHostPath(folder + "/d"));
    EXPECT_EQ("C:\\USR\\BIN", host::dos::DosFormOfHostPath("/usr/bin"));
}

TEST_F(Paths, AProgramOutsideEveryDriveGetsOneOfItsOwn) {
    Make("c/");
    Make("bin/");
    Make("bin/Prog", "program");
    host::dos::ResetDrives(folder + "/c", nullptr, folder);
    EXPECT_EQ("", host::dos::DosFormOfHostPath(folder + "/bin/Prog"));
    std::string own = host::dos::DosFormOfProgramPath(folder + "/bin/Prog");
    EXPECT_EQ("Z:\\PROG", own);
    EXPECT_EQ(0, Open(own));
    EXPECT_EQ("", CurrentDirectory());  // the working directory lies outside C: as well
}

// The program's own file is found once and then known; the file under that name is still what
// is opened when the one first found has gone and another entry takes its name.
TEST_F(Paths, TheProgramsOwnFileIsFoundAgainWhenItsEntryHasChanged) {
    Make("bin/");
    Make("bin/prog.exe", "first");
    std::string own = host::dos::DosFormOfProgramPath(folder + "/bin/prog.exe");
    auto first_byte = [&] {
        uint16_t handle = 0, count = 0;
        char byte = 0;
        if (DosOpenFile(own.c_str(), kDosAccessRead, handle) != 0) return '-';
        DosReadFile(handle, &byte, 1, count);
        DosCloseFile(handle);
        return byte;
    };
    EXPECT_EQ('f', first_byte());
    EXPECT_EQ('f', first_byte());
    ASSERT_EQ(0, unlink((folder + "/bin/prog.exe").c_str()));
    Make("bin/PROG.EXE", "second");
    EXPECT_EQ('s', first_byte());
    ASSERT_EQ(0, unlink((folder + "/bin/PROG.EXE").c_str()));
    EXPECT_EQ('-', first_byte());
}

TEST_F(Paths, NulAndConAreDevicesInEveryDirectory) {
    uint16_t handle, count;
    const std::pair<uint16_t, const char*> opens[] = {
        {0, "NUL"}, {0, "nul.txt"}, {0, "BBS\\NUL"}, {0, "con"}, {3, "NOWHERE\\NUL"},
    };
    for (const auto& [error, name] : opens) EXPECT_EQ(error, Open(name, kDosAccessReadWrite)) << name;
    ASSERT_EQ(0, DosCreateFile("BBS\\NUL", 0, handle));
    EXPECT_EQ(0, DosWriteFile(handle, "gone", 4, count));
    EXPECT_EQ(4, count);
    char byte;
    EXPECT_EQ(0, DosReadFile(handle, &byte, 1, count));
    EXPECT_EQ(0, count);
    DosCloseFile(handle);
    EXPECT_FALSE(Exists("Bbs/NUL"));

    // CON, and the standard output on it, write to the screen through the BIOS.
    ASSERT_EQ(0, DosWriteFile(1, "ab\tc\r\n", 6, count));
    EXPECT_EQ(6, count);
    ASSERT_EQ(0, DosOpenFile("CON", kDosAccessWrite, handle));
    ASSERT_EQ(0, DosWriteFile(handle, "d", 1, count));
    char row[10];
    for (int i = 0; i < 10; ++i) row[i] = char(FarRead8(MakeFarPtr(0xB800, uint16_t(i * 2))));
    EXPECT_EQ("ab      c ", std::string(row, 10));
    EXPECT_EQ('d', FarRead8(MakeFarPtr(0xB800, 160)));
    EXPECT_EQ(1, BiosGetCursor().column);
}

}  // namespace
