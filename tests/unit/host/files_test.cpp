// DOS handles on host files: reading, writing, cutting, full disks, seeking, the handle table.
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
