// CRC-32 over the load image with the stamp's fields blanked.
#include "intro/image_checksum.h"

namespace {

constexpr uint32_t kPolynomial = 0xEDB88320;

struct NibbleTable {
    uint32_t entry[16];
};

constexpr NibbleTable MakeNibbleTable() {
    NibbleTable table{};
    for (uint32_t n = 0; n < 16; ++n) {
        uint32_t crc = n;
        for (int bit = 0; bit < 4; ++bit) crc = (crc & 1) ? (crc >> 1) ^ kPolynomial : crc >> 1;
        table.entry[n] = crc;
    }
    return table;
}

constexpr NibbleTable kNibbles = MakeNibbleTable();

}  // namespace

uint32_t ImageChecksumUpdate(uint32_t crc, const uint8_t* bytes, uint16_t count, uint32_t at,
                             uint32_t field_offset) {
    crc = ~crc;
    for (uint16_t i = 0; i < count; ++i) {
        bool in_fields = uint32_t(at + i - field_offset) < kImageStampFieldBytes;
        crc ^= in_fields ? 0 : bytes[i];
        crc = (crc >> 4) ^ kNibbles.entry[crc & 0x0F];
        crc = (crc >> 4) ^ kNibbles.entry[crc & 0x0F];
    }
    return ~crc;
}
