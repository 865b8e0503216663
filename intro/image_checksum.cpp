// CRC-32 over the load image with the stamp's fields blanked.
#include "intro/image_checksum.h"

#include "intro/crc32.h"

namespace {

// What each byte of the stamp's fields counts as.
const uint8_t kBlankFieldByte = 0;

}  // namespace

uint32_t ImageChecksumUpdate(uint32_t crc, const uint8_t* bytes, uint16_t count, uint32_t at,
                             uint32_t field_offset) {
    crc = ~crc;
    uint16_t i = 0;
    while (i < count) {
        uint32_t position = at + i;
        if (uint32_t(position - field_offset) < kImageStampFieldBytes) {
            crc = Crc32Carry(crc, &kBlankFieldByte, 1);
            ++i;
            continue;
        }
        // The bytes up to the fields, or to the end of the piece, go with no test of the fields
        // in between.
        uint16_t clear = uint16_t(count - i);
        if (position < field_offset && field_offset - position < clear)
            clear = uint16_t(field_offset - position);
        crc = Crc32Carry(crc, bytes + i, clear);
        i = uint16_t(i + clear);
    }
    return ~crc;
}
