// The anti-tamper checksum of the intro's load image, shared by the intro, which verifies it at
// start, and the build's stamp tool, which writes it into the image right after linking.
#pragma once

#include <stdint.h>

#include "intro/exe_image.h"

// The stamp lies inside the load image: an 8-byte tag that occurs nowhere else in the image,
// then two little-endian 32-bit fields, the file offset of the first field and the checksum.
// Both fields count as zero bytes while the checksum is computed, so stamping them does not
// change it, while any other byte of the image does.
//
// The tag is handed out a byte at a time by a function: a constant array would leave a second
// copy of it in the debugging information of a host build, and the tag must be unique.
constexpr uint8_t kImageStampTagBytes = 8;
constexpr uint8_t ImageStampTag(uint8_t i) { return uint8_t("\xE4IMGSUM~"[i]); }
constexpr uint16_t kImageStampFieldBytes = 8;

struct ImageStamp {
    uint8_t tag[kImageStampTagBytes];
    uint32_t field_offset;
    uint32_t checksum;
};
static_assert(sizeof(ImageStamp) == 16, "the stamp is 16 bytes in the image");

// CRC-32 (the reflected polynomial EDB88320h), four bits at a time from a 16-entry table: small
// and quick enough for 16-bit code, 32-bit arithmetic only.
uint32_t Crc32Update(uint32_t crc, const uint8_t* bytes, uint16_t count);

// The checksum of bytes 0 to image_size - 1 of a file, the 8 bytes from field_offset taken as
// zero. false when a byte cannot be read.
bool ComputeImageChecksum(const ImageFile& file, uint32_t image_size, uint32_t field_offset,
                          uint32_t& checksum);
