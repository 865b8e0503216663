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

constexpr uint16_t kChunkBytes = 512;

}  // namespace

uint32_t Crc32Update(uint32_t crc, const uint8_t* bytes, uint16_t count) {
    crc = ~crc;
    for (uint16_t i = 0; i < count; ++i) {
        crc ^= bytes[i];
        crc = (crc >> 4) ^ kNibbles.entry[crc & 0x0F];
        crc = (crc >> 4) ^ kNibbles.entry[crc & 0x0F];
    }
    return ~crc;
}

bool ComputeImageChecksum(const ImageFile& file, uint32_t image_size, uint32_t field_offset,
                          uint32_t& checksum) {
    static uint8_t chunk[kChunkBytes];
    uint32_t crc = 0;
    for (uint32_t at = 0; at < image_size; at += kChunkBytes) {
        uint32_t left = image_size - at;
        uint16_t count = left < kChunkBytes ? uint16_t(left) : kChunkBytes;
        if (!file.read_at(file.context, at, chunk, count)) return false;
        for (uint16_t i = 0; i < count; ++i) {
            uint32_t offset = at + i;
            if (offset >= field_offset && offset - field_offset < kImageStampFieldBytes)
                chunk[i] = 0;
        }
        crc = Crc32Update(crc, chunk, count);
    }
    checksum = crc;
    return true;
}
