// Host files past 2 GiB through DOS's unsigned 32-bit positions, on sparse files: readable up to
// 4 GiB - 1, refused beyond; and the stamp that tells a file from one renamed over its name.
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include "test_machine.h"

using namespace host::board;
using namespace host::dos;
using namespace host::text_screen;

namespace {

class LargeFiles : public HostMachine {
protected:
    // A sparse file of size bytes with bytes written at offset; false when the file system here
    // keeps no sparse files (the test is skipped then).
    bool MakeSparse(const char* name, uint64_t size, uint64_t offset, const std::string& bytes) {
        std::string path = folder + "/" + name;
        int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) return false;
        bool made = ftruncate(fd, off_t(size)) == 0 &&
                    pwrite(fd, bytes.data(), bytes.size(), off_t(offset)) == ssize_t(bytes.size());
        struct stat st;
        made = made && fstat(fd, &st) == 0 && uint64_t(st.st_blocks) * 512 < (1u << 20);
        close(fd);
        return made;
    }
};

TEST_F(LargeFiles, PositionsPast2GibAreReadAsDosCountsThem) {
    const uint64_t at = 3ull << 30;  // 3 GiB: a negative 32-bit offset
    if (!MakeSparse("BIG.TXT", at + 100, at, "past two gigabytes")) GTEST_SKIP() << "no sparse files here";
    uint16_t handle, count;
    uint32_t position;
    char buffer[32] = {};
    ASSERT_EQ(0, DosOpenFile("BIG.TXT", kDosAccessRead, handle));
    ASSERT_EQ(0, DosSeekFile(handle, kDosSeekSet, int32_t(uint32_t(at)), position));
    EXPECT_EQ(uint32_t(at), position);
    ASSERT_EQ(0, DosReadFile(handle, buffer, 18, count));
    EXPECT_EQ("past two gigabytes", std::string(buffer, count));
    ASSERT_EQ(0, DosSeekFile(handle, kDosSeekEnd, 0, position));
    EXPECT_EQ(uint32_t(at + 100), position);
    DosCloseFile(handle);
}

TEST_F(LargeFiles, AFileGoesOnTo4GibMinus1AndNoFurther) {
    const uint64_t last = 0xFFFFFFFFull;  // the first position DOS cannot read from
    if (!MakeSparse("HUGE.TXT", last + 10, last - 4, "abcdefgh")) GTEST_SKIP() << "no sparse files here";
    uint16_t handle, count;
    uint32_t position;
    char buffer[16] = {};
    ASSERT_EQ(0, DosOpenFile("HUGE.TXT", kDosAccessRead, handle));
    ASSERT_EQ(0, DosSeekFile(handle, kDosSeekSet, int32_t(uint32_t(last - 4)), position));
    // The read stops at 4 GiB - 1; the next is refused, for the file goes on where no DOS
    // position reaches.
    ASSERT_EQ(0, DosReadFile(handle, buffer, 16, count));
    EXPECT_EQ("abcd", std::string(buffer, count));
    EXPECT_EQ(host::dos::kDosErrorAccessDenied, DosReadFile(handle, buffer, 16, count));
    EXPECT_EQ(0, count);
    DosCloseFile(handle);

    // A file that ends exactly there reads to its end as any other.
    ASSERT_TRUE(MakeSparse("EDGE.TXT", last, last - 4, "wxyz"));
    ASSERT_EQ(0, DosOpenFile("EDGE.TXT", kDosAccessRead, handle));
    ASSERT_EQ(0, DosSeekFile(handle, kDosSeekSet, int32_t(uint32_t(last - 4)), position));
    ASSERT_EQ(0, DosReadFile(handle, buffer, 16, count));
    EXPECT_EQ("wxyz", std::string(buffer, count));
    ASSERT_EQ(0, DosReadFile(handle, buffer, 16, count));
    EXPECT_EQ(0, count);
    DosCloseFile(handle);
}

TEST_F(LargeFiles, AFileRenamedOverTheNameHasAnotherStamp) {
    Make("Q.TXT", "same bytes\r\n");
    Make("Q.NEW", "same bytes\r\n");
    uint16_t handle;
    DosFileStamp first, again, other;
    ASSERT_EQ(0, DosOpenFile("Q.TXT", kDosAccessRead, handle));
    ASSERT_EQ(0, DosGetFileStamp(handle, first));
    DosCloseFile(handle);
    ASSERT_EQ(0, DosOpenFile("Q.TXT", kDosAccessRead, handle));
    ASSERT_EQ(0, DosGetFileStamp(handle, again));
    DosCloseFile(handle);
    ASSERT_EQ(0, rename((folder + "/Q.NEW").c_str(), (folder + "/Q.TXT").c_str()));
    ASSERT_EQ(0, DosOpenFile("Q.TXT", kDosAccessRead, handle));
    ASSERT_EQ(0, DosGetFileStamp(handle, other));
    DosCloseFile(handle);
    EXPECT_EQ(12u, first.size_bytes);
    EXPECT_NE(0, first.date);
    EXPECT_TRUE(first.host_inode == again.host_inode && first.host_modified_ns == again.host_modified_ns);
    EXPECT_EQ(first.size_bytes, other.size_bytes);
    EXPECT_NE(first.host_inode, other.host_inode);
}

}  // namespace
