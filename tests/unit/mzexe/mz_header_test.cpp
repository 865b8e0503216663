// The MZ header of a tiny-model program: the size fields DOS loads by, the allocation it grants,
// the layouts that cannot be a tiny program, and the load image's size read back from a header.
#include <gtest/gtest.h>

#include "tools/mzexe/mz_header.h"

namespace {

uint16_t Field(const std::string& header, size_t at) {
    return uint16_t(uint8_t(header[at]) | uint8_t(header[at + 1]) << 8);
}

uint32_t LoadImageFromHeader(const std::string& header) {
    return MzLoadImageBytes(reinterpret_cast<const uint8_t*>(header.data()), header.size());
}

struct HeaderCase {
    TinyLayout layout;
    uint16_t last_page_bytes, pages, extra_paragraphs;
};

// expected e_cblp, e_cp, e_minalloc = e_maxalloc, for layouts around the page and paragraph edges
const HeaderCase kHeaderCases[] = {
    {{0, 480, 480 + 4096}, 0, 1, 256},        // header and image fill one page exactly
    {{0, 481, 4096}, 1, 2, 256 - 30},         // one byte into the second page
    {{0x10, 10496, 0xFFF0}, 288, 21, 3439},   // the original intro's 10,528-byte load image
    {{0, 16, 16}, 48, 1, 1},                  // nothing beyond the image: still 1, never 0
    {{0, 17, 32}, 49, 1, 1},                  // the image ends inside the paragraph memory ends in
    {{0, 0xFFF0, 0xFFF0}, 0x10, 129, 1},
};

TEST(MzHeader, SizeAndAllocationFields) {
    for (const HeaderCase& c : kHeaderCases) {
        std::string error;
        std::string header = MakeMzHeader(c.layout, error);
        ASSERT_EQ(32u, header.size()) << error;
        SCOPED_TRACE(c.layout.image_bytes);
        EXPECT_EQ("MZ", header.substr(0, 2));
        EXPECT_EQ(c.last_page_bytes, Field(header, 0x02));
        EXPECT_EQ(c.pages, Field(header, 0x04));
        EXPECT_EQ(c.extra_paragraphs, Field(header, 0x0A));
        EXPECT_EQ(c.extra_paragraphs, Field(header, 0x0C));
        EXPECT_EQ(32 + c.layout.image_bytes, LoadImageFromHeader(header));
        // DOS grants the image's paragraphs plus the extra ones: all of memory, no more.
        uint32_t granted = (c.layout.image_bytes / 16 + Field(header, 0x0A)) * 16;
        EXPECT_GE(granted, c.layout.memory_bytes);
        EXPECT_LT(granted, std::max(c.layout.memory_bytes, c.layout.image_bytes) + 32);
    }
}

TEST(MzHeader, TinyModelRegisters) {
    std::string error;
    std::string header = MakeMzHeader(TinyLayout{0x123, 0x2000, 0x8000}, error);
    ASSERT_EQ(32u, header.size()) << error;
    EXPECT_EQ(0, Field(header, 0x06));       // no relocations
    EXPECT_EQ(2, Field(header, 0x08));       // 32-byte header
    EXPECT_EQ(0, Field(header, 0x0E));       // SS = CS = the load segment
    EXPECT_EQ(0x8000, Field(header, 0x10));  // SP at the end of memory
    EXPECT_EQ(0x123, Field(header, 0x14));   // IP
    EXPECT_EQ(0, Field(header, 0x16));
    EXPECT_EQ(0x1C, Field(header, 0x18));
}

TEST(MzHeader, RejectsLayoutsThatAreNoTinyProgram) {
    const TinyLayout kBad[] = {
        {0, 0, 0x100},            // no image
        {0x200, 0x200, 0x1000},   // entry past the image
        {0, 0x1000, 0x800},       // memory ends inside the image
        {0, 0x1000, 0xFFF2},      // past FFF0h
        {0, 0x1000, 0x10000},     // a whole segment
        {0, 0x1000, 0x2001},      // odd stack top
    };
    for (const TinyLayout& layout : kBad) {
        std::string error;
        EXPECT_TRUE(MakeMzHeader(layout, error).empty()) << layout.memory_bytes;
        EXPECT_FALSE(error.empty());
    }
}

// What the host tools read back from any MZ header, not only from ours.
TEST(MzHeader, LoadImageBytesFromThePageFields) {
    struct Case {
        uint32_t expected;
        std::string header;
    } cases[] = {
        {10528, std::string("MZ\x20\x01\x15\x00", 6)},  // the original intro: 21 pages, 288
        {512, std::string("MZ\x00\x00\x01\x00", 6)},    // a full last page is written as 0
        {513, std::string("MZ\x01\x00\x02\x00", 6)},
        {0, std::string("MZ\x00\x02\x02\x00", 6)},      // a last page of 512 bytes: damaged
        {0, std::string("MZ\x00\x00\x00\x00", 6)},      // no pages
        {0, std::string("ZM\x20\x01\x15\x00", 6)},      // no MZ header
        {0, std::string("MZ\x20\x01", 4)},                // cut short
    };
    for (const Case& c : cases) EXPECT_EQ(c.expected, LoadImageFromHeader(c.header));
}

}  // namespace
