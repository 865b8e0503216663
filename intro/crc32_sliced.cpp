// CRC-32 eight bytes a step, in 32-bit arithmetic: the portable way, for the 386 as for any host.
#include "intro/crc32.h"

namespace {

constexpr uint32_t kPolynomial = 0xEDB88320;
constexpr int kSliceBytes = 8;

// Eight tables of 256 entries, made at the first use (8 KiB of memory rather than of load image):
// table 0 takes one byte, table k the byte that still has k bytes to go through the register,
// so that eight table lookups take eight bytes at once and give what eight byte steps give.
struct Tables {
    uint32_t t[kSliceBytes][256];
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
        for (int k = 1; k < kSliceBytes; ++k)
            for (uint32_t n = 0; n < 256; ++n)
                tables.t[k][n] = (tables.t[k - 1][n] >> 8) ^ tables.t[0][tables.t[k - 1][n] & 0xFF];
        made = true;
    }
    return tables;
}

uint32_t Word(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

}  // namespace

uint32_t Crc32CarrySliced(uint32_t crc, const uint8_t* bytes, uint16_t count) {
    const Tables& s = SliceTables();
    const uint8_t* p = bytes;
    const uint8_t* end = bytes + count;
    for (; end - p >= kSliceBytes; p += kSliceBytes) {
        uint32_t low = crc ^ Word(p);
        uint32_t high = Word(p + 4);
        crc = s.t[7][low & 0xFF] ^ s.t[6][(low >> 8) & 0xFF] ^ s.t[5][(low >> 16) & 0xFF] ^
              s.t[4][low >> 24] ^ s.t[3][high & 0xFF] ^ s.t[2][(high >> 8) & 0xFF] ^
              s.t[1][(high >> 16) & 0xFF] ^ s.t[0][high >> 24];
    }
    for (; p < end; ++p) crc = (crc >> 8) ^ s.t[0][(crc ^ *p) & 0xFF];
    return crc;
}
