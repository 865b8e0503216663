// Reading the load image and layout out of a linked ELF32 file: small files built here with
// the segments a linker script like platform/dos/tiny.ld produces.
#include <gtest/gtest.h>

#include <stdint.h>

#include <vector>

#include "tools/mzexe/elf_image.h"

namespace {

struct Segment {
    uint32_t type, address, file_bytes, memory_bytes;
    char fill;
};

void PutLong(std::string& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = char(value >> (8 * i));
}
void PutWord(std::string& bytes, size_t at, uint16_t value) {
    bytes[at] = char(value);
    bytes[at + 1] = char(value >> 8);
}

// An i386 executable: the 52-byte header, the program headers, then each segment's bytes.
std::string MakeElf(uint32_t entry, const std::vector<Segment>& segments) {
    std::string elf(52 + 32 * segments.size(), '\0');
    elf.replace(0, 4, "\x7F" "ELF");
    elf[4] = 1;  // 32-bit
    elf[5] = 1;  // little-endian
    elf[6] = 1;
    PutWord(elf, 16, 2);  // executable
    PutWord(elf, 18, 3);  // i386
    PutLong(elf, 24, entry);
    PutLong(elf, 28, 52);
    PutWord(elf, 42, 32);
    PutWord(elf, 44, uint16_t(segments.size()));
    for (size_t i = 0; i < segments.size(); ++i) {
        size_t at = 52 + 32 * i;
        PutLong(elf, at, segments[i].type);
        PutLong(elf, at + 4, uint32_t(elf.size()));
        PutLong(elf, at + 8, segments[i].address);
        PutLong(elf, at + 16, segments[i].file_bytes);
        PutLong(elf, at + 20, segments[i].memory_bytes);
        elf.append(segments[i].file_bytes, segments[i].fill);
    }
    return elf;
}

TEST(ElfImage, OneSegmentGivesImageAndMemory) {
    std::string image, error;
    TinyLayout layout{};
    ASSERT_TRUE(ReadTinyElf(MakeElf(4, {{1, 0, 100, 0x3000, 'x'}}), image, layout, error))
        << error;
    EXPECT_EQ(std::string(100, 'x'), image);
    EXPECT_EQ(4u, layout.entry);
    EXPECT_EQ(100u, layout.image_bytes);
    EXPECT_EQ(0x3000u, layout.memory_bytes);
}

// Segments apart from each other leave zeros between them; non-loadable ones are ignored.
TEST(ElfImage, GapsBetweenSegmentsAreZero) {
    std::string image, error;
    TinyLayout layout{};
    std::string elf = MakeElf(0, {{1, 0, 4, 4, 'a'}, {4, 0, 8, 8, 'n'}, {1, 8, 2, 0x100, 'b'}});
    ASSERT_TRUE(ReadTinyElf(elf, image, layout, error)) << error;
    EXPECT_EQ(std::string("aaaa\0\0\0\0bb", 10), image);
    EXPECT_EQ(0x108u, layout.memory_bytes);
}

TEST(ElfImage, RejectsWhatIsNoTinyExecutable) {
    std::string good = MakeElf(0, {{1, 0, 4, 4, 'a'}});
    std::string not_elf = good;
    not_elf[1] = 'X';
    std::string wide = good;
    wide[4] = 2;
    std::string other_machine = good;
    PutWord(other_machine, 18, 62);
    std::string cut = good.substr(0, 60);
    std::string no_load = MakeElf(0, {{4, 0, 4, 4, 'a'}});
    std::string file_past_end = good;
    PutLong(file_past_end, 52 + 16, 1000);
    for (const std::string& elf : {not_elf, wide, other_machine, cut, no_load, file_past_end}) {
        std::string image, error;
        TinyLayout layout{};
        EXPECT_FALSE(ReadTinyElf(elf, image, layout, error));
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
