// The layout of a Linux executable: its load image and the end of the file as linked, on small
// ELF files made here and on the test program itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host_common/elf_layout.h"

namespace {

using Bytes = std::vector<uint8_t>;

void Put(Bytes& b, size_t at, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b[at + i] = uint8_t(v >> (8 * i));
}

// The layout read from b; largest_read tells the most bytes asked for in one read, which a table
// is allocated for first.
bool LayoutOf(const Bytes& b, elf::Layout& layout, size_t* largest_read = nullptr) {
    std::string error;
    size_t largest = 0;
    bool read = elf::ReadLayout(
        [&b, &largest](uint64_t offset, void* buffer, size_t count) {
            if (count > largest) largest = count;
            if (offset > b.size() || b.size() - offset < count) return false;
            std::memcpy(buffer, b.data() + offset, count);
            return true;
        },
        layout, error);
    if (largest_read != nullptr) *largest_read = largest;
    return read;
}

// A 64-bit executable laid out as a linker writes it: header, two program headers, two loadable
// segments (0 to 200h, 200h to 280h), a non-loaded .comment (280h to 300h), the section header
// table at 300h, and a .bss that takes no file space.
Bytes Elf64() {
    Bytes b(0x400, 0);
    const uint8_t ident[] = {0x7F, 'E', 'L', 'F', 2, 1, 1, 0};
    std::memcpy(b.data(), ident, sizeof ident);
    Put(b, 32, 64, 8);      // e_phoff
    Put(b, 40, 0x300, 8);   // e_shoff
    Put(b, 54, 56, 2);      // e_phentsize
    Put(b, 56, 2, 2);       // e_phnum
    Put(b, 58, 64, 2);      // e_shentsize
    Put(b, 60, 4, 2);       // e_shnum
    for (int i = 0; i < 2; ++i) {
        size_t p = 64 + 56 * size_t(i);
        Put(b, p, 1, 4);                             // PT_LOAD
        Put(b, p + 8, i == 0 ? 0 : 0x200, 8);        // p_offset
        Put(b, p + 32, i == 0 ? 0x200 : 0x80, 8);    // p_filesz
    }
    // sections: null, .text (100h, 100h), .comment (280h, 80h), .bss (NOBITS, huge)
    const uint64_t sections[][3] = {{1, 0x100, 0x100}, {1, 0x280, 0x80}, {8, 0x280, 0x100000}};
    for (int i = 0; i < 3; ++i) {
        size_t s = 0x300 + 64 * size_t(i + 1);
        Put(b, s + 4, sections[i][0], 4);
        Put(b, s + 24, sections[i][1], 8);
        Put(b, s + 32, sections[i][2], 8);
    }
    return b;
}

TEST(ElfLayout, LoadImageEndsWithTheLoadableSegmentsTheFileWithItsFurthestPart) {
    elf::Layout layout;
    ASSERT_TRUE(LayoutOf(Elf64(), layout));
    EXPECT_EQ(0x280u, layout.load_image_bytes);
    EXPECT_EQ(0x400u, layout.linked_bytes);

    Bytes appended = Elf64();
    appended.insert(appended.end(), {3, 0, 'a', 'b', 'c'});
    ASSERT_TRUE(LayoutOf(appended, layout));
    EXPECT_EQ(0x400u, layout.linked_bytes) << "appended bytes are not part of the file as linked";

    // A segment that is not loadable (PT_NOTE) counts for the file, not for the image.
    Bytes note = Elf64();
    Put(note, 64 + 56, 4, 4);
    ASSERT_TRUE(LayoutOf(note, layout));
    EXPECT_EQ(0x200u, layout.load_image_bytes);

    // The section table moved forward: a section reaching further decides.
    Bytes moved = Elf64();
    Put(moved, 40, 0x200, 8);
    std::memcpy(moved.data() + 0x200, Elf64().data() + 0x300, 256);
    Put(moved, 0x200 + 128 + 32, 0x380, 8);  // .comment from 280h to 600h
    ASSERT_TRUE(LayoutOf(moved, layout));
    EXPECT_EQ(0x600u, layout.linked_bytes);
}

TEST(ElfLayout, DamagedOrForeignFilesHaveNone) {
    Bytes cut = Elf64();
    cut.resize(0x380);  // the section table ends past the file
    Bytes big = Elf64();
    big[5] = 2;
    Bytes classless = Elf64();
    classless[4] = 3;
    Bytes short_entries = Elf64();
    Put(short_entries, 54, 16, 2);
    // A section count in section 0 (e_shnum 0) that no file could hold, as the fuzz target found
    // it: refused without a table being allocated for it.
    Bytes huge_count = Elf64();
    Put(huge_count, 60, 0, 2);
    Put(huge_count, 0x300 + 32, 0x4000000, 8);
    Bytes overflowing_count = Elf64();
    Put(overflowing_count, 60, 0, 2);
    Put(overflowing_count, 0x300 + 32, uint64_t(1) << 58, 8);
    const Bytes cases[] = {cut, big, classless, short_entries, huge_count, overflowing_count,
                           Bytes{'M', 'Z', 0, 0}, Bytes{}};
    for (const Bytes& b : cases) {
        elf::Layout layout;
        size_t largest_read = 0;
        EXPECT_FALSE(LayoutOf(b, layout, &largest_read)) << b.size() << " bytes";
        // The file header is read into a buffer of its own; a table only as far as the file goes.
        EXPECT_LE(largest_read, std::max<size_t>(b.size(), 64)) << "a table beyond the file was asked for";
    }
}

// The test program is an ELF file as the host build links it: its debugging information lies
// beyond the load image, and nothing was appended to it.
TEST(ElfLayout, TheTestProgramItself) {
    std::ifstream in("/proc/self/exe", std::ios::binary);
    Bytes self{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    elf::Layout layout;
    ASSERT_TRUE(LayoutOf(self, layout));
    EXPECT_EQ(self.size(), layout.linked_bytes);
    EXPECT_LT(layout.load_image_bytes, layout.linked_bytes);
    EXPECT_GT(layout.load_image_bytes, 4096u);
}

}  // namespace
