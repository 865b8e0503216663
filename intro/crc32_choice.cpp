// The CRC of a build without a faster one of its own: the portable steps.
#include "intro/crc32.h"

uint32_t Crc32Carry(uint32_t crc, const uint8_t* bytes, uint16_t count) {
    return Crc32CarrySliced(crc, bytes, count);
}
