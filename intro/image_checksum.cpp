// CRC-32 over the load image with the stamp's fields blanked.
#include "intro/image_checksum.h"

namespace {

constexpr uint32_t kPolynomial = 0xEDB88320;

// One entry per byte value, made at the first use: 1 KiB of memory rather than of load image,
// and one step per byte.
const uint32_t* ByteTable() {
    static uint32_t table[256];
    static bool made = false;
    if (!made) {
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t crc = n;
            for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? (crc >> 1) ^ kPolynomial : crc >> 1;
            table[n] = crc;
        }
        made = true;
    }
    return table;
}

}  // namespace

uint32_t ImageChecksumUpdate(uint32_t crc, const uint8_t* bytes, uint16_t count, uint32_t at,
                             uint32_t field_offset) {
    const uint32_t* table = ByteTable();
    crc = ~crc;
    for (uint16_t i = 0; i < count; ++i) {
        bool in_fields = uint32_t(at + i - field_offset) < kImageStampFieldBytes;
        crc = (crc >> 8) ^ table[(crc ^ (in_fields ? 0 : bytes[i])) & 0xFF];
    }
    return ~crc;
}
