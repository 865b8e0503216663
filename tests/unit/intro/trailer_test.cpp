// The trailer's edge cases, the image checksum and the self-check, on fixture files in the
// scratch folder of a fresh PC. Where the load image ends is the platform's to say (pc.h
// ProgramFile); here the tests say it.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "host_common/crc32_folding.h"
#include "intro/crc32.h"
#include "intro/image_checksum.h"
#include "intro/self_check.h"
#include "intro/trailer.h"
#include "platform/host_pc/dos/dos.h"
#include "tests/unit/common/fresh_pc.h"

namespace {

using Bytes = std::vector<uint8_t>;

void Put32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}

// A load image of size bytes, filled with a pattern.
Bytes Image(uint32_t size) {
    Bytes b(size);
    for (size_t i = 0; i < size; ++i) b[i] = uint8_t(i * 31 + 7);
    return b;
}

Bytes WithTrailer(Bytes b, const std::string& text, uint16_t length_field) {
    b.push_back(uint8_t(length_field));
    b.push_back(uint8_t(length_field >> 8));
    b.insert(b.end(), text.begin(), text.end());
    return b;
}

uint32_t Checksum(const Bytes& b, uint32_t field_offset) {
    return ImageChecksumUpdate(0, b.data(), uint16_t(b.size()), 0, field_offset);
}

TEST(ImageChecksum, IsCrc32AndCarriesOnAcrossPieces) {
    const Bytes check{'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    EXPECT_EQ(0xCBF43926u, Checksum(check, 100)) << "the CRC-32 check value";
    uint32_t crc = ImageChecksumUpdate(0, check.data(), 4, 0, 100);
    EXPECT_EQ(0xCBF43926u, ImageChecksumUpdate(crc, check.data() + 4, 5, 4, 100));
}

// CRC-32 a bit at a time, with the 8 field bytes as zeros: what the table steps must give.
uint32_t BitwiseChecksum(const Bytes& b, uint32_t field_offset) {
    uint32_t crc = 0xFFFFFFFF;
    for (uint32_t i = 0; i < b.size(); ++i) {
        crc ^= i - field_offset < kImageStampFieldBytes ? 0 : b[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? (crc >> 1) ^ 0xEDB88320 : crc >> 1;
    }
    return ~crc;
}

TEST(ImageChecksum, TableStepsGiveTheValueOfOneBitAStep) {
    // The fields at every offset modulo 8 near both ends, and pieces that start anywhere.
    Bytes b(1001);
    for (size_t i = 0; i < b.size(); ++i) b[i] = uint8_t(i * 7919 >> 3);
    for (uint32_t field_offset : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 12u, 13u, 14u, 15u, 16u, 990u,
                                  991u, 992u, 993u, 994u, 995u, 996u, 997u, 998u, 1000u, 5000u}) {
        uint32_t expected = BitwiseChecksum(b, field_offset);
        EXPECT_EQ(expected, Checksum(b, field_offset)) << field_offset;
        for (uint16_t split : {1, 2, 3, 5, 6, 7, 8, 9, 11, 15, 16, 17, 993, 1000}) {
            uint32_t crc = ImageChecksumUpdate(0, b.data(), split, 0, field_offset);
            crc = ImageChecksumUpdate(crc, b.data() + split, uint16_t(b.size() - split), split, field_offset);
            EXPECT_EQ(expected, crc) << field_offset << ", split at " << split;
        }
    }
}

// The register carried a bit at a time.
uint32_t BitwiseCarry(uint32_t crc, const uint8_t* bytes, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? (crc >> 1) ^ 0xEDB88320 : crc >> 1;
    }
    return crc;
}

// The host's CRC folds 64 bytes a step where it can: every length around the steps of 16 and 64
// bytes, from every alignment, from registers with high and low bits set, and the largest piece.
TEST(ImageChecksum, TheHostsCrcGivesTheRegisterOfThePortableSteps) {
    if (!host::crc32::Folds()) GTEST_SKIP() << "this processor has no carry-less multiplication";
    Bytes b(65535 + 16);
    for (size_t i = 0; i < b.size(); ++i) b[i] = uint8_t((i * 2654435761u) >> 13);
    for (uint32_t start : {0u, 0xFFFFFFFFu, 0x80000001u, 0x12345678u})
        for (uint16_t at = 0; at < 16; ++at)
            for (uint16_t count = 0; count <= 272; ++count) {
                uint32_t expected = BitwiseCarry(start, b.data() + at, count);
                ASSERT_EQ(expected, Crc32CarrySliced(start, b.data() + at, count)) << count << " at " << at;
                ASSERT_EQ(expected, Crc32Carry(start, b.data() + at, count)) << count << " at " << at;
            }
    for (uint16_t count : {uint16_t(4096), uint16_t(8192), uint16_t(65535)})
        EXPECT_EQ(BitwiseCarry(0xFFFFFFFF, b.data() + 3, count), Crc32Carry(0xFFFFFFFF, b.data() + 3, count)) << count;
}

// An image of size bytes with a stamp at byte tag_at, as the stamp tool leaves it.
Bytes StampedImage(uint32_t size = 3000, uint32_t tag_at = 1500) {
    Bytes b = Image(size);
    std::memcpy(b.data() + tag_at, kImageStampTag, kImageStampTagBytes);
    uint32_t field_offset = tag_at + kImageStampTagBytes;
    uint32_t checksum = Checksum(b, field_offset);
    Put32(b, field_offset, field_offset);
    Put32(b, field_offset + 4, checksum);
    return b;
}

ImageStamp StampOf(const Bytes& b, uint32_t tag_at = 1500) {
    ImageStamp stamp;
    std::memcpy(&stamp, b.data() + tag_at, sizeof stamp);
    return stamp;
}

TEST(ImageChecksum, StampFieldsDoNotCountButEveryOtherByteDoes) {
    Bytes b = StampedImage();
    uint32_t stamped = Checksum(b, 1508);
    Put32(b, 1508, 0x12345678);
    Put32(b, 1512, 0x9ABCDEF0);
    EXPECT_EQ(stamped, Checksum(b, 1508));
    // The fields blanked in a piece that starts inside them.
    uint32_t crc = ImageChecksumUpdate(0, b.data(), 1510, 0, 1508);
    EXPECT_EQ(stamped, ImageChecksumUpdate(crc, b.data() + 1510, 1490, 1510, 1508));
    for (size_t at : {size_t(0), size_t(511), size_t(512), size_t(1507), size_t(1516), size_t(2999)}) {
        Bytes changed = b;
        changed[at] ^= 0x01;
        EXPECT_NE(stamped, Checksum(changed, 1508)) << "byte " << at;
    }
}

class FixtureFiles : public FreshPc {
protected:
    FixtureFiles() : FreshPc("intro", "Intro") {}
    // Writes the bytes to a file in the folder and returns its DOS name.
    std::string Write(const std::string& name, const Bytes& b) {
        Make(name, std::string(b.begin(), b.end()));
        return DosNameOf(name);
    }
    // "C:\TMP\...\NAME" for a name in the folder, there or not.
    std::string DosNameOf(const std::string& name) const {
        return host::dos::DosFormOfHostPath(folder + "/" + name);
    }
};

using SelfCheck = FixtureFiles;

TEST_F(SelfCheck, IntactAlteredUnstampedAndMissing) {
    Bytes good = StampedImage();
    ImageStamp stamp = StampOf(good);
    EXPECT_EQ(SelfCheckResult::kIntact, CheckImage(Write("GOOD.EXE", good).c_str(), 3000, stamp));
    Bytes appended = WithTrailer(good, "anders", 6);
    EXPECT_EQ(SelfCheckResult::kIntact, CheckImage(Write("TEXT.EXE", appended).c_str(), 3000, stamp))
        << "the trailer lies outside the checked image";
    appended[3001] ^= 0x80;
    EXPECT_EQ(SelfCheckResult::kIntact, CheckImage(Write("TEXT2.EXE", appended).c_str(), 3000, stamp));

    // An image larger than one read: the pieces follow each other.
    Bytes large = StampedImage(20000, 9000);
    ImageStamp large_stamp = StampOf(large, 9000);
    EXPECT_EQ(SelfCheckResult::kIntact, CheckImage(Write("LARGE.EXE", large).c_str(), 20000, large_stamp));
    large[19999] ^= 0x04;
    EXPECT_EQ(SelfCheckResult::kAltered, CheckImage(Write("LARGE2.EXE", large).c_str(), 20000, large_stamp));

    Bytes altered = good;
    altered[2000] ^= 0x80;
    EXPECT_EQ(SelfCheckResult::kAltered, CheckImage(Write("ALTERED.EXE", altered).c_str(), 3000, stamp));

    Bytes cut = good;
    cut.resize(2500);
    EXPECT_EQ(SelfCheckResult::kAltered, CheckImage(Write("CUT.EXE", cut).c_str(), 3000, stamp));
    EXPECT_EQ(SelfCheckResult::kAltered, CheckImage(Write("NONE.EXE", good).c_str(), 0, stamp))
        << "no load image";

    ImageStamp unstamped = stamp;
    unstamped.field_offset = 0;
    unstamped.checksum = 0;
    EXPECT_EQ(SelfCheckResult::kAltered, CheckImage(Write("PLAIN.EXE", good).c_str(), 3000, unstamped));
    ImageStamp outside = stamp;
    outside.field_offset = 2996;
    EXPECT_EQ(SelfCheckResult::kAltered, CheckImage(Write("OUT.EXE", good).c_str(), 3000, outside));

    EXPECT_EQ(SelfCheckResult::kUnreadable,
              CheckImage(DosNameOf("MISSING.EXE").c_str(), 3000, stamp));
}

using LoadScrollTextTest = FixtureFiles;

// The length shown is the length field, never more than the bytes that follow it, nor 5,000.
TEST_F(LoadScrollTextTest, TrailerEdgeCases) {
    const Bytes image = Image(10528);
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
        {"shorter than its load image", Bytes(40, 'x'), 0, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        const Bytes& file = c.file;
        std::memset(ScrollText, '#', sizeof ScrollText);
        LoadScrollTextFrom(Write("CASE" + std::to_string(n++) + ".EXE", file).c_str(), 10528);
        EXPECT_EQ(c.expected_length, ScrollTextLength) << c.what;
        EXPECT_EQ(c.expected_field, ScrollTextLengthField) << c.what;
        if (c.expected_length > 0) {
            EXPECT_EQ(file[10528 + 2], ScrollText[0]) << c.what;
        }
    }
    LoadScrollTextFrom(DosNameOf("NONE.EXE").c_str(), 10528);
    EXPECT_EQ(0, ScrollTextLength);
    LoadScrollTextFrom(Write("UNKNOWN.EXE", WithTrailer(image, "abc", 3)).c_str(), 0);
    EXPECT_EQ(0, ScrollTextLength) << "no load image, no trailer";
}

TEST_F(LoadScrollTextTest, TextBytesArriveUnchanged) {
    std::string text = "\x84\x94\x81 ...Bitte eine Taste druecken...";
    LoadScrollTextFrom(Write("UMLAUT.EXE", WithTrailer(Image(1031), text, uint16_t(text.size()))).c_str(),
                       1031);
    EXPECT_EQ(1031u, TrailerOffset);
    ASSERT_EQ(text.size(), ScrollTextLength);
    EXPECT_EQ(0, std::memcmp(text.data(), ScrollText, text.size()));
}

}  // namespace
