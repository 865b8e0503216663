// The load-image size from MZ and ELF headers, the trailer's edge cases, the image checksum and
// the self-check, on fixture files in a temporary folder of the host.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "intro/exe_image.h"
#include "intro/image_checksum.h"
#include "intro/self_check.h"
#include "intro/trailer.h"
#include "tests/unit/intro/host_files.h"

namespace {

using Bytes = std::vector<uint8_t>;

void Put16(Bytes& b, size_t at, uint16_t v) {
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}
void Put32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}
void Put64(Bytes& b, size_t at, uint32_t v) {
    Put32(b, at, v);
    Put32(b, at + 4, 0);
}

bool ReadBytes(void* context, uint32_t offset, void* buffer, uint16_t count) {
    auto* b = static_cast<const Bytes*>(context);
    if (offset > b->size() || b->size() - offset < count) return false;
    std::memcpy(buffer, b->data() + offset, count);
    return true;
}
uint32_t SizeOf(const Bytes& b) { return LoadImageSize(ImageFile{ReadBytes, const_cast<Bytes*>(&b)}); }

// An MZ executable of pages x 512 bytes, less 512 - last_page_bytes, filled with a pattern.
Bytes MzImage(uint16_t pages, uint16_t last_page_bytes) {
    uint32_t size = pages * 512u - (last_page_bytes ? 512u - last_page_bytes : 0u);
    Bytes b(size);
    for (size_t i = 0; i < size; ++i) b[i] = uint8_t(i * 31 + 7);
    b[0] = 'M';
    b[1] = 'Z';
    Put16(b, 2, last_page_bytes);
    Put16(b, 4, pages);
    return b;
}

Bytes WithTrailer(Bytes b, const std::string& text, uint16_t length_field) {
    b.push_back(uint8_t(length_field));
    b.push_back(uint8_t(length_field >> 8));
    b.insert(b.end(), text.begin(), text.end());
    return b;
}

TEST(LoadImageSize, MzPagesAndLastPage) {
    struct Case {
        uint32_t expected;
        uint16_t pages, last_page_bytes;
    };
    const Case cases[] = {
        {10528, 21, 288},  // the size the shipped DOS header gives
        {512, 1, 0},       // a full last page
        {1024, 2, 0},
        {513, 2, 1},
    };
    for (const Case& c : cases) {
        Bytes b = MzImage(c.pages, c.last_page_bytes);
        EXPECT_EQ(c.expected, SizeOf(b)) << c.pages << " pages, " << c.last_page_bytes;
        EXPECT_EQ(c.expected, SizeOf(WithTrailer(b, "trailer", 7)));
    }
    Bytes broken = MzImage(2, 0);
    Put16(broken, 2, 512);  // a last page of 512 bytes is written as 0
    EXPECT_EQ(0u, SizeOf(broken));
    Put16(broken, 4, 0);
    Put16(broken, 2, 0);
    EXPECT_EQ(0u, SizeOf(broken));
    EXPECT_EQ(0u, SizeOf(Bytes{'Z', 'M', 0, 0}));
}

// A 64-bit ELF file laid out as a linker writes it: header, program headers, sections, and
// the section header table at the end; .bss takes no file space.
Bytes Elf64Image() {
    Bytes b(0x400, 0);
    const uint8_t ident[] = {0x7F, 'E', 'L', 'F', 2, 1, 1, 0};
    std::memcpy(b.data(), ident, sizeof ident);
    Put64(b, 32, 64);      // e_phoff
    Put64(b, 40, 0x300);   // e_shoff
    Put16(b, 54, 56);      // e_phentsize
    Put16(b, 56, 2);       // e_phnum
    Put16(b, 58, 64);      // e_shentsize
    Put16(b, 60, 4);       // e_shnum
    // Program segments: 0 to 0x200, 0x200 to 0x280.
    Put64(b, 64 + 8, 0);
    Put64(b, 64 + 32, 0x200);
    Put64(b, 120 + 8, 0x200);
    Put64(b, 120 + 32, 0x80);
    // Sections: null, .text (0x100, 0x100), .comment (0x280, 0x80), .bss (NOBITS, huge).
    size_t s1 = 0x300 + 64, s2 = 0x300 + 128, s3 = 0x300 + 192;
    Put32(b, s1 + 4, 1);
    Put64(b, s1 + 24, 0x100);
    Put64(b, s1 + 32, 0x100);
    Put32(b, s2 + 4, 1);
    Put64(b, s2 + 24, 0x280);
    Put64(b, s2 + 32, 0x80);
    Put32(b, s3 + 4, 8);
    Put64(b, s3 + 24, 0x280);
    Put64(b, s3 + 32, 0x100000);
    b.resize(0x300 + 4 * 64);
    return b;
}

TEST(LoadImageSize, ElfEndsWhereItsFurthestPartEnds) {
    Bytes b = Elf64Image();
    EXPECT_EQ(0x400u, SizeOf(b));
    EXPECT_EQ(0x400u, SizeOf(WithTrailer(b, "abc", 3)));

    // The section table moved forward: a section reaching further decides.
    Bytes moved = b;
    Put64(moved, 40, 0x200);
    std::memcpy(moved.data() + 0x200, b.data() + 0x300, 256);
    size_t s2 = 0x200 + 128;
    Put64(moved, s2 + 32, 0x380);  // .comment from 0x280 to 0x600
    EXPECT_EQ(0x600u, SizeOf(moved));

    // A section header table that cannot be read, an offset beyond 32 bits, big-endian.
    Bytes cut = b;
    cut.resize(0x380);
    EXPECT_EQ(0u, SizeOf(cut));
    Bytes far = b;
    Put32(far, 40 + 4, 1);
    EXPECT_EQ(0u, SizeOf(far));
    Bytes big = b;
    big[5] = 2;
    EXPECT_EQ(0u, SizeOf(big));
}

TEST(LoadImageSize, OwnTestProgramEndsAtItsFileSize) {
    Bytes self = ReadHostFile("/proc/self/exe");
    ASSERT_FALSE(self.empty());
    EXPECT_EQ(self.size(), SizeOf(self));
}

TEST(ImageChecksum, Crc32OfTheCheckString) {
    const char* check = "123456789";
    EXPECT_EQ(0xCBF43926u, Crc32Update(0, reinterpret_cast<const uint8_t*>(check), 9));
    uint32_t crc = Crc32Update(0, reinterpret_cast<const uint8_t*>(check), 4);
    EXPECT_EQ(0xCBF43926u, Crc32Update(crc, reinterpret_cast<const uint8_t*>(check) + 4, 5));
}

// An MZ image of 3,000 bytes with a stamp at byte 1,500, as the stamp tool leaves it.
Bytes StampedImage() {
    Bytes b = MzImage(6, 3000 - 5 * 512);
    for (uint8_t i = 0; i < kImageStampTagBytes; ++i) b[1500 + i] = ImageStampTag(i);
    uint32_t checksum = 0;
    EXPECT_TRUE(ComputeImageChecksum(ImageFile{ReadBytes, &b}, uint32_t(b.size()), 1508, checksum));
    Put32(b, 1508, 1508);
    Put32(b, 1512, checksum);
    return b;
}

ImageStamp StampOf(const Bytes& b) {
    ImageStamp stamp;
    std::memcpy(&stamp, b.data() + 1500, sizeof stamp);
    return stamp;
}

TEST(ImageChecksum, StampFieldsDoNotCountButEveryOtherByteDoes) {
    Bytes b = StampedImage();
    ImageFile file{ReadBytes, &b};
    uint32_t stamped = 0, again = 0;
    ASSERT_TRUE(ComputeImageChecksum(file, 3000, 1508, stamped));
    Put32(b, 1508, 0x12345678);
    Put32(b, 1512, 0x9ABCDEF0);
    ASSERT_TRUE(ComputeImageChecksum(file, 3000, 1508, again));
    EXPECT_EQ(stamped, again);
    for (size_t at : {size_t(0), size_t(511), size_t(512), size_t(1507), size_t(1516), size_t(2999)}) {
        Bytes changed = b;
        changed[at] ^= 0x01;
        uint32_t crc = 0;
        ASSERT_TRUE(ComputeImageChecksum(ImageFile{ReadBytes, &changed}, 3000, 1508, crc));
        EXPECT_NE(stamped, crc) << "byte " << at;
    }
}

class FixtureFiles : public ::testing::Test {
protected:
    void SetUp() override { folder_ = MakeTemporaryFolder(); }
    void TearDown() override { RemoveFolder(folder_); }
    // Writes the bytes to a host file and returns its DOS name.
    std::string Write(const std::string& name, const Bytes& b) {
        std::string host = folder_ + "/" + name;
        WriteHostFile(host, b);
        return DosNameOf(host);
    }
    std::string folder_;
};

using SelfCheck = FixtureFiles;

TEST_F(SelfCheck, IntactAlteredUnstampedAndMissing) {
    Bytes good = StampedImage();
    ImageStamp stamp = StampOf(good);
    EXPECT_EQ(SelfCheckResult::kIntact, CheckImage(Write("GOOD.EXE", good).c_str(), stamp));
    EXPECT_EQ(SelfCheckResult::kIntact,
              CheckImage(Write("TEXT.EXE", WithTrailer(good, "anders", 6)).c_str(), stamp))
        << "the trailer lies outside the checked image";

    Bytes altered = good;
    altered[2000] ^= 0x80;
    EXPECT_EQ(SelfCheckResult::kAltered, CheckImage(Write("ALTERED.EXE", altered).c_str(), stamp));

    Bytes cut = good;
    cut.resize(2500);
    EXPECT_EQ(SelfCheckResult::kAltered, CheckImage(Write("CUT.EXE", cut).c_str(), stamp));

    ImageStamp unstamped = stamp;
    unstamped.field_offset = 0;
    unstamped.checksum = 0;
    EXPECT_EQ(SelfCheckResult::kAltered, CheckImage(Write("PLAIN.EXE", good).c_str(), unstamped));
    ImageStamp outside = stamp;
    outside.field_offset = 2996;
    EXPECT_EQ(SelfCheckResult::kAltered, CheckImage(Write("OUT.EXE", good).c_str(), outside));

    EXPECT_EQ(SelfCheckResult::kUnreadable,
              CheckImage(DosNameOf(folder_ + "/MISSING.EXE").c_str(), stamp));
}

using LoadScrollTextTest = FixtureFiles;

// The length shown is the length field, never more than the bytes that follow it, nor 5,000.
TEST_F(LoadScrollTextTest, TrailerEdgeCases) {
    const Bytes image = MzImage(21, 288);
    const std::string long_text(5100, 'x');
    Bytes half = image;
    half.push_back(9);
    struct Case {
        const char* what;
        Bytes file;
        uint16_t expected_length;
        uint16_t expected_field;
    };
    const Case cases[] = {
        {"shipped form", WithTrailer(image, std::string(154, 's'), 154), 154, 154},
        {"field shorter than the text", WithTrailer(image, "abcdef", 3), 3, 3},
        {"text shorter than its field", WithTrailer(image, "abcdefg", 20), 7, 20},
        {"field above 5,000", WithTrailer(image, long_text, 6000), 5000, 6000},
        {"field of 0", WithTrailer(image, "abc", 0), 0, 0},
        {"no trailer", image, 0, 0},
        {"half a length field", half, 0, 0},
        {"not an executable", Bytes(40, 'x'), 0, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        const Bytes& file = c.file;
        std::memset(ScrollText, '#', sizeof ScrollText);
        LoadScrollTextFrom(Write("CASE" + std::to_string(n++) + ".EXE", file).c_str());
        EXPECT_EQ(c.expected_length, ScrollTextLength) << c.what;
        EXPECT_EQ(c.expected_field, ScrollTextLengthField) << c.what;
        if (c.expected_length > 0) {
            EXPECT_EQ(file[10528 + 2], ScrollText[0]) << c.what;
        }
    }
    LoadScrollTextFrom(DosNameOf(folder_ + "/NONE.EXE").c_str());
    EXPECT_EQ(0, ScrollTextLength);
    EXPECT_EQ(0u, TrailerOffset);
}

TEST_F(LoadScrollTextTest, TextBytesArriveUnchanged) {
    std::string text = "\x84\x94\x81 ...Bitte eine Taste druecken...";
    LoadScrollTextFrom(Write("UMLAUT.EXE", WithTrailer(MzImage(3, 7), text, uint16_t(text.size()))).c_str());
    EXPECT_EQ(2 * 512u + 7, TrailerOffset);
    ASSERT_EQ(text.size(), ScrollTextLength);
    EXPECT_EQ(0, std::memcmp(text.data(), ScrollText, text.size()));
}

}  // namespace
