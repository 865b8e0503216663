// The anti-tamper checksum of the intro's load image, shared by the intro, which verifies it at
// start, and the build's stamp tool, which writes it into the image right after linking.
#pragma once

#include <stdint.h>

// The stamp lies inside the load image: an 8-byte tag that occurs nowhere else in the image,
// then two little-endian 32-bit fields, the file offset of the first field and the checksum.
// Both fields count as zero bytes while the checksum is computed, so stamping them does not
// change it, while any other byte of the image does.
constexpr uint8_t kImageStampTagBytes = 8;
constexpr uint8_t kImageStampTag[kImageStampTagBytes] = {0xE4, 'I', 'M', 'G', 'S', 'U', 'M', '~'};
constexpr uint16_t kImageStampFieldBytes = 8;

struct ImageStamp {
    uint8_t tag[kImageStampTagBytes];
    uint32_t field_offset;
    uint32_t checksum;
};
static_assert(sizeof(ImageStamp) == 16, "the stamp is 16 bytes in the image");

// The checksum is CRC-32 (the reflected polynomial EDB88320h, intro/crc32.h). This carries it on
// over the next count bytes of the image, which begin at file offset at; the 8 bytes from
// field_offset count as zero. Start with 0 at offset 0.
uint32_t ImageChecksumUpdate(uint32_t crc, const uint8_t* bytes, uint16_t count, uint32_t at,
                             uint32_t field_offset);
