// CRC-32 over the load image with the stamp's fields blanked, four bytes a step.
#include "intro/image_checksum.h"

namespace {

constexpr uint32_t kPolynomial = 0xEDB88320;

// Four tables of 256 entries, made at the first use (4 KiB of memory rather than of load image):
// table 0 takes one byte, table k the byte that still has k bytes to go through the register,
// so that four table steps take four bytes at once and give what four byte steps give.
struct Tables {
    uint32_t t[4][256];
};

const Tables& SliceTables() {
    static Tables tables;
    static bool made = false;
    if (!made) {
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t crc = n;
            for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? (crc >> 1) ^ kPolynomial : crc >> 1;
            tables.t[0][n] = crc;
        }
        for (int k = 1; k < 4; ++k)
            for (uint32_t n = 0; n < 256; ++n)
                tables.t[k][n] = (tables.t[k - 1][n] >> 8) ^ tables.t[0][tables.t[k - 1][n] & 0xFF];
        made = true;
    }
    return tables;
}

}  // namespace

uint32_t ImageChecksumUpdate(uint32_t crc, const uint8_t* bytes, uint16_t count, uint32_t at,
                             uint32_t field_offset) {
    const Tables& s = SliceTables();
    crc = ~crc;
    uint16_t i = 0;
    while (i < count) {
        uint32_t position = at + i;
        if (uint32_t(position - field_offset) < kImageStampFieldBytes) {
            crc = (crc >> 8) ^ s.t[0][crc & 0xFF];  // a field byte counts as zero
            ++i;
            continue;
        }
        // The bytes up to the fields, or to the end of the piece, go four at a time with no
        // test of the fields in between.
        uint16_t clear = uint16_t(count - i);
        if (position < field_offset && field_offset - position < clear)
            clear = uint16_t(field_offset - position);
        uint16_t end = uint16_t(i + clear);
        for (; end - i >= 4; i = uint16_t(i + 4)) {
            crc ^= uint32_t(bytes[i]) | uint32_t(bytes[i + 1]) << 8 | uint32_t(bytes[i + 2]) << 16 |
                   uint32_t(bytes[i + 3]) << 24;
            crc = s.t[3][crc & 0xFF] ^ s.t[2][(crc >> 8) & 0xFF] ^ s.t[1][(crc >> 16) & 0xFF] ^ s.t[0][crc >> 24];
        }
        for (; i < end; ++i) crc = (crc >> 8) ^ s.t[0][(crc ^ bytes[i]) & 0xFF];
    }
    return ~crc;
}
