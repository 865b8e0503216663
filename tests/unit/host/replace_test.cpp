// The host's answers for replacing files: links never followed for writing, renames onto a file
// in one step, unique names, long names found by their full name, deep working folders, and
// failures injected at the services.
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "test_machine.h"

using namespace host::board;
using namespace host::dos;
using namespace host::text_screen;

namespace {

class Replace : public HostMachine {
protected:
    void TearDown() override {
        host::dos::LoadFaults(nullptr);
        HostMachine::TearDown();
    }
};

TEST_F(Replace, ALinkIsNoFileForWritingAndIsReplacedWhenCreated) {
    Make("ELSEWHERE.TXT", "outside");
    ASSERT_EQ(0, symlink((folder + "/ELSEWHERE.TXT").c_str(), (folder + "/QUOTE.BBS").c_str()));
    uint16_t handle, count;
    EXPECT_EQ(2, DosOpenFile("QUOTE.BBS", kDosAccessWrite, handle));
    ASSERT_EQ(0, DosOpenFile("QUOTE.BBS", kDosAccessRead, handle));  // reading follows it
    DosCloseFile(handle);
    ASSERT_EQ(0, DosCreateFile("QUOTE.BBS", 0, handle));
    ASSERT_EQ(0, DosWriteFile(handle, "new", 3, count));
    DosCloseFile(handle);
    struct stat st;
    ASSERT_EQ(0, lstat((folder + "/QUOTE.BBS").c_str(), &st));
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ("new", Contents("QUOTE.BBS"));
    EXPECT_EQ("outside", Contents("ELSEWHERE.TXT"));
}

TEST_F(Replace, RenameOntoAFileReplacesItAndKeepsItsPermissions) {
    Make("OLD.BBS", "old", 0640);
    Make("NEW.TMP", "new", 0600);
    EXPECT_EQ(0, DosRenameFile("NEW.TMP", "old.bbs"));
    EXPECT_EQ("new", Contents("OLD.BBS"));
    EXPECT_FALSE(Exists("NEW.TMP"));
    struct stat st;
    ASSERT_EQ(0, stat((folder + "/OLD.BBS").c_str(), &st));
    EXPECT_EQ(0640u, st.st_mode & 0777);
    // a read-only file and a directory keep their names
    Make("RO.BBS", "ro", 0444);
    Make("DIR.BBS/");
    Make("X.TMP", "x");
    EXPECT_EQ(5, DosRenameFile("X.TMP", "RO.BBS"));
    EXPECT_EQ(5, DosRenameFile("X.TMP", "DIR.BBS"));
    EXPECT_EQ("ro", Contents("RO.BBS"));
}

// The host's own form of name, which tells a temporary file of a killed run from a sysop's file.
TEST_F(Replace, UniqueNamesAreNewFilesOfTheHostsOwnForm) {
    Make("SUB/");
    char first[80] = "SUB\\", second[80] = "SUB\\";
    uint16_t a, b;
    ASSERT_EQ(0, DosCreateUniqueFile(first, 0, a));
    ASSERT_EQ(0, DosCreateUniqueFile(second, 0, b));
    EXPECT_EQ(16u, strlen(first));
    EXPECT_STRNE(first, second);
    EXPECT_TRUE(host::dos::IsTemporaryName(first + 4)) << first;
    EXPECT_TRUE(host::dos::IsTemporaryName(second + 4)) << second;
    for (const char* other : {"~0VVVVVV.TXT", "~0VVVVVV.$0", "0VVVVVVV.$00", "~0vvvvvv.$00", "~0VVVVVW.$00", "QUOTE.BBS"})
        EXPECT_FALSE(host::dos::IsTemporaryName(other)) << other;
    uint16_t information = 0;
    ASSERT_EQ(0, DosGetDeviceInformation(a, information));
    EXPECT_EQ(2, information);  // a file on drive C:
    DosCloseFile(a);
    DosCloseFile(b);
    EXPECT_EQ(0, DosDeleteFile(first));
    EXPECT_EQ(0, DosDeleteFile(second));
    char missing[80] = "NOWHERE\\";
    EXPECT_EQ(3, DosCreateUniqueFile(missing, 0, a));
}

// The run's own temporary files go when it ends, except those that took a name or were deleted;
// those of an ended process go when the next one is made in the folder, a sysop's never.
TEST_F(Replace, TemporaryFilesNeverOutliveTheirRun) {
    Make("SUB/");
    Make("SUB/~0VVVVVV.$00", "left by a run that ended");
    Make("SUB/~0VVVVVV.TXT", "a sysop's file");
    char left[80] = "SUB\\", named[80] = "SUB\\", deleted[80] = "SUB\\";
    uint16_t a, b, c;
    ASSERT_EQ(0, DosCreateUniqueFile(left, 0, a));
    EXPECT_FALSE(Exists("SUB/~0VVVVVV.$00"));
    EXPECT_TRUE(Exists("SUB/~0VVVVVV.TXT"));
    ASSERT_EQ(0, DosCreateUniqueFile(named, 0, b));
    ASSERT_EQ(0, DosCreateUniqueFile(deleted, 0, c));
    for (uint16_t handle : {a, b, c}) DosCloseFile(handle);
    ASSERT_EQ(0, DosRenameFile(named, "SUB\\QUOTE.BBS"));
    ASSERT_EQ(0, DosDeleteFile(deleted));
    Make("SUB/AGAIN.TXT", "made later under a name like none of the run's");
    host::dos::RemoveTemporaries();
    EXPECT_FALSE(Exists(std::string("SUB/") + (left + 4)));
    EXPECT_TRUE(Exists("SUB/QUOTE.BBS"));
    EXPECT_TRUE(Exists("SUB/AGAIN.TXT"));
    EXPECT_TRUE(Exists("SUB/~0VVVVVV.TXT"));
}

TEST_F(Replace, NamesAreFoundByTheirFullNameAndMadeAs83) {
    Make("verylongname.extension", "long");
    Make("A.B.C", "dots");
    Make("longfoldername/");
    Make("longfoldername/IN.TXT", "in");
    uint16_t handle;
    struct Case {
        const char* name;
        uint16_t error;
    };
    // existing host names, long or not DOS names at all, are found as they stand
    for (const Case& c : {Case{"VERYLONGNAME.EXTENSION", 0}, Case{"a.b.c", 0}, Case{"LONGFOLDERNAME\\IN.TXT", 0}}) {
        EXPECT_EQ(c.error, DosOpenFile(c.name, kDosAccessRead, handle)) << c.name;
        if (c.error == 0) DosCloseFile(handle);
    }
    ASSERT_EQ(0, DosCreateFile("ANOTHERLONGNAME.TEXT", 0, handle));
    DosCloseFile(handle);
    EXPECT_TRUE(Exists("ANOTHERL.TEX"));
    ASSERT_EQ(0, DosOpenFile("anotherlongname.text", kDosAccessRead, handle));  // as DOS cuts it
    DosCloseFile(handle);
    EXPECT_EQ(2, DosCreateFile("X.Y.Z", 0, handle));
    EXPECT_EQ(3, DosCreateFile("A;B.TXT", 0, handle));
    EXPECT_FALSE(Exists("A;B.TXT"));
}

TEST_F(Replace, ADeepWorkingFolderIsTheRootOfADriveOfItsOwn) {
    std::string deep = folder;
    while (deep.size() < folder.size() + 200) deep += "/a_folder_with_a_long_name";
    std::filesystem::create_directories(deep);
    host::dos::ResetDrives("/", nullptr, deep);
    EXPECT_EQ(25, DosGetCurrentDrive());  // Z:
    char path[64];
    ASSERT_EQ(0, DosGetCurrentDirectory(0, path));
    EXPECT_STREQ("", path);
    // C: still has the folder as its current directory
    uint16_t handle;
    ASSERT_EQ(0, DosCreateFile("C:HERE.TXT", 0, handle));
    DosCloseFile(handle);
    EXPECT_EQ("", ReadHostFile(deep + "/HERE.TXT"));
    // a folder whose DOS form fits stays on C:
    host::dos::ResetDrives("/", nullptr, folder);
    EXPECT_EQ(2, DosGetCurrentDrive());
}

TEST_F(Replace, FaultsHitTheChosenCallOfAService) {
    host::dos::LoadFaults("write:2=short,open:1=21,rename:1=19,close:2=31,delete:1=5");
    Make("IN.TXT", "in");
    uint16_t handle, count;
    EXPECT_EQ(21, DosOpenFile("IN.TXT", kDosAccessRead, handle));
    ASSERT_EQ(0, DosCreateFile("OUT.TXT", 0, handle));
    ASSERT_EQ(0, DosWriteFile(handle, "0123", 4, count));
    EXPECT_EQ(4, count);
    ASSERT_EQ(0, DosWriteFile(handle, "0123", 4, count));
    EXPECT_EQ(2, count);
    EXPECT_EQ(0, DosCloseFile(handle));
    EXPECT_EQ("012301", Contents("OUT.TXT"));
    EXPECT_EQ(19, DosRenameFile("OUT.TXT", "NEW.TXT"));
    EXPECT_EQ(0, DosOpenFile("IN.TXT", kDosAccessRead, handle));
    EXPECT_EQ(31, DosCloseFile(handle));
    EXPECT_EQ(5, DosDeleteFile("OUT.TXT"));
    EXPECT_EQ(0, DosDeleteFile("OUT.TXT"));
}

}  // namespace
