// DOS handles on host files: reading, writing, cutting, full disks, seeking, the handle table,
// a temporary file's writes held until the close.
#include <signal.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "test_machine.h"

using namespace host::board;
using namespace host::dos;
using namespace host::text_screen;

namespace {

class Files : public HostMachine {};

TEST_F(Files, AWriteOfNoBytesCutsTheFileAtThePosition) {
    uint16_t handle, count;
    uint32_t position;
    ASSERT_EQ(0, DosCreateFile("OUT.TXT", 0, handle));
    ASSERT_EQ(0, DosWriteFile(handle, "hello world", 11, count));
    EXPECT_EQ(11, count);
    ASSERT_EQ(0, DosSeekFile(handle, kDosSeekSet, 5, position));
    EXPECT_EQ(5u, position);
    ASSERT_EQ(0, DosWriteFile(handle, "", 0, count));
    EXPECT_EQ(0, count);
    ASSERT_EQ(0, DosCloseFile(handle));
    EXPECT_EQ("hello", Contents("OUT.TXT"));
}

TEST_F(Files, OpeningForWritingKeepsTheContentsUntilCut) {
    Make("OLD.TXT", std::string(10000, 'x'));
    uint16_t handle, count;
    ASSERT_EQ(0, DosOpenFile("old.txt", kDosAccessWrite, handle));
    EXPECT_EQ(10000u, ReadHostFile(folder + "/OLD.TXT").size());
    ASSERT_EQ(0, DosWriteFile(handle, nullptr, 0, count));
    EXPECT_EQ("", Contents("OLD.TXT"));
    ASSERT_EQ(0, DosWriteFile(handle, "ab", 2, count));
    DosCloseFile(handle);
    EXPECT_EQ("ab", Contents("OLD.TXT"));
}

TEST_F(Files, AFullDiskIsAShortWriteNotAnError) {
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
    uint16_t handle, count = 99;
    ASSERT_EQ(0, DosOpenFile("C:\\DEV\\FULL", kDosAccessWrite, handle));
    EXPECT_EQ(0, DosWriteFile(handle, "0123456789", 10, count));
    EXPECT_EQ(0, count);
    EXPECT_EQ(0, DosWriteFile(handle, "", 0, count));  // cutting a device is ignored
    EXPECT_EQ(0, DosCloseFile(handle));
}

// The host file of a temporary file the run made in the scratch folder, by its DOS path.
std::string HostFileOf(const std::string& folder, const char* dos_path) { return folder + "/" + dos_path; }

off_t HostSize(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? st.st_size : -1;
}

TEST_F(Files, ATemporaryFileIsWrittenInOnePieceBeforeItIsReadMovedInOrClosed) {
    char name[80] = "";
    uint16_t handle, count;
    uint32_t position;
    ASSERT_EQ(0, DosCreateUniqueFile(name, 0, handle));
    std::string path = HostFileOf(folder, name);
    for (const char* piece : {"@X0F", "Today", "\r\n"}) {
        ASSERT_EQ(0, DosWriteFile(handle, piece, uint16_t(strlen(piece)), count));
        EXPECT_EQ(strlen(piece), count);
    }
    EXPECT_EQ(0, HostSize(path)) << "held until the file is used otherwise";
    // A move in the file sees every byte written, and the writes after it go out as they come.
    ASSERT_EQ(0, DosSeekFile(handle, kDosSeekCurrent, 0, position));
    EXPECT_EQ(11u, position);
    EXPECT_EQ(11, HostSize(path));
    ASSERT_EQ(0, DosWriteFile(handle, "!", 1, count));
    EXPECT_EQ(12, HostSize(path));
    ASSERT_EQ(0, DosCloseFile(handle));
    EXPECT_EQ("@X0FToday\r\n!", ReadHostFile(path));

    // Held to the close, the bytes are there at once, and no reserved room stays with the file.
    name[0] = 0;
    ASSERT_EQ(0, DosCreateUniqueFile(name, 0, handle));
    ASSERT_EQ(0, DosWriteFile(handle, "abc", 3, count));
    path = HostFileOf(folder, name);
    EXPECT_EQ(0, HostSize(path));
    ASSERT_EQ(0, DosCloseFile(handle));
    EXPECT_EQ("abc", ReadHostFile(path));
    struct stat st;
    ASSERT_EQ(0, stat(path.c_str(), &st));
    EXPECT_LE(st.st_blocks * 512, 4096);
}

// Under a file size limit each write gets the count that the host file takes, as without holding:
// whole, then cut at the limit, then none.
TEST_F(Files, TheFileSizeLimitCutsATemporaryFilesWritesWhereItLies) {
    struct rlimit before;
    ASSERT_EQ(0, getrlimit(RLIMIT_FSIZE, &before));
    if (before.rlim_max != RLIM_INFINITY && before.rlim_max < 10) GTEST_SKIP() << "a lower hard limit";
    struct sigaction ignore {}, was {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &was);
    char name[80] = "";
    uint16_t handle;
    ASSERT_EQ(0, DosCreateUniqueFile(name, 0, handle));
    struct rlimit limit = before;
    limit.rlim_cur = 10;
    ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &limit));
    uint16_t counts[3], errors[3];
    for (int i = 0; i < 3; ++i) errors[i] = DosWriteFile(handle, "123456", 6, counts[i]);
    uint16_t closed = DosCloseFile(handle);
    setrlimit(RLIMIT_FSIZE, &before);
    sigaction(SIGXFSZ, &was, nullptr);
    EXPECT_EQ(0, errors[0] | errors[1] | errors[2]);
    EXPECT_EQ(6, counts[0]);
    EXPECT_EQ(4, counts[1]);
    EXPECT_EQ(0, counts[2]);
    EXPECT_EQ(0, closed);
    EXPECT_EQ("1234561234", ReadHostFile(HostFileOf(folder, name)));
}

// A folder is listed once a run, so the lookups in either case must still see what the run
// itself made, renamed and deleted there.
TEST_F(Files, LookupsSeeTheRunsOwnChangesToAFolder) {
    uint16_t handle, attributes;
    char unique[80] = "";
    DosFindResult found{};
    EXPECT_EQ(2, DosOpenFile("new.txt", kDosAccessRead, handle));  // the folder is listed here
    ASSERT_EQ(0, DosCreateFile("NEW.TXT", 0, handle));
    DosCloseFile(handle);
    ASSERT_EQ(0, DosOpenFile("new.txt", kDosAccessRead, handle));
    DosCloseFile(handle);
    ASSERT_EQ(0, DosFindFirst("*.TXT", 0, found));
    EXPECT_STREQ("NEW.TXT", found.name);
    ASSERT_EQ(0, DosRenameFile("new.txt", "OTHER.TXT"));
    EXPECT_EQ(2, DosGetFileAttributes("new.txt", attributes));
    EXPECT_EQ(0, DosGetFileAttributes("other.txt", attributes));
    ASSERT_EQ(0, DosCreateUniqueFile(unique, 0, handle));
    DosCloseFile(handle);
    std::string lower = unique;
    for (char& c : lower) c = char(tolower(uint8_t(c)));
    EXPECT_EQ(0, DosGetFileAttributes(lower.c_str(), attributes));
    ASSERT_EQ(0, DosDeleteFile("other.txt"));
    EXPECT_EQ(2, DosGetFileAttributes("OTHER.TXT", attributes));
    EXPECT_EQ(2, DosGetFileAttributes("other.txt", attributes));
}

TEST_F(Files, ReadsToTheEndAndSeeks) {
    Make("IN.TXT", "abcdefghij");
    uint16_t handle, count;
    uint32_t position;
    char buffer[16] = {};
    ASSERT_EQ(0, DosOpenFile("IN.TXT", kDosAccessRead, handle));
    ASSERT_EQ(0, DosReadFile(handle, buffer, 4, count));
    EXPECT_EQ(4, count);
    EXPECT_EQ("abcd", std::string(buffer, 4));
    ASSERT_EQ(0, DosReadFile(handle, buffer, 16, count));
    EXPECT_EQ(6, count);
    EXPECT_EQ("efghij", std::string(buffer, 6));
    ASSERT_EQ(0, DosReadFile(handle, buffer, 16, count));
    EXPECT_EQ(0, count);
    ASSERT_EQ(0, DosSeekFile(handle, kDosSeekEnd, -3, position));
    EXPECT_EQ(7u, position);
    ASSERT_EQ(0, DosSeekFile(handle, kDosSeekCurrent, 1, position));
    EXPECT_EQ(8u, position);
    ASSERT_EQ(0, DosReadFile(handle, buffer, 16, count));
    EXPECT_EQ("ij", std::string(buffer, count));
    EXPECT_EQ(1, DosSeekFile(handle, 3, 0, position));
    // Writing through a handle opened for reading is refused, and the other way round.
    EXPECT_EQ(5, DosWriteFile(handle, "x", 1, count));
    DosCloseFile(handle);
    ASSERT_EQ(0, DosOpenFile("IN.TXT", kDosAccessWrite, handle));
    EXPECT_EQ(5, DosReadFile(handle, buffer, 1, count));
    DosCloseFile(handle);
    EXPECT_EQ("abcdefghij", Contents("IN.TXT"));
}

TEST_F(Files, HandlesStartAtFiveAndRunOutAtTwenty) {
    Make("IN.TXT", "x");
    std::vector<uint16_t> handles;
    uint16_t handle = 0, error = 0;
    while ((error = DosOpenFile("IN.TXT", kDosAccessRead, handle)) == 0) handles.push_back(handle);
    EXPECT_EQ(4, error);
    ASSERT_EQ(15u, handles.size());
    EXPECT_EQ(5, handles.front());
    EXPECT_EQ(19, handles.back());
    ASSERT_EQ(0, DosCloseFile(9));
    ASSERT_EQ(0, DosOpenFile("IN.TXT", kDosAccessRead, handle));
    EXPECT_EQ(9, handle);
    EXPECT_EQ(6, DosCloseFile(20));
    host::dos::ResetFileHandles();
    EXPECT_EQ(6, DosCloseFile(5));
    uint16_t count;
    EXPECT_EQ(6, DosReadFile(5, &error, 1, count));
    EXPECT_EQ(6, DosWriteFile(5, &error, 1, count));
}

}  // namespace
