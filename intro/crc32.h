// CRC-32 as the image checksum takes it: the reflected polynomial EDB88320h, carried on over
// bytes in the register as it stands between bytes (neither inverted at the start nor at the end).
#pragma once

#include <stdint.h>

// The register carried on over count bytes. Each build links one definition: crc32_choice.cpp,
// the portable steps below (DOS), or host_common/crc32_folding.cpp, which folds 64 bytes a step
// where the host processor can and gives the same register.
uint32_t Crc32Carry(uint32_t crc, const uint8_t* bytes, uint16_t count);

// Eight bytes a step through eight tables made at the first use, 32-bit arithmetic only.
uint32_t Crc32CarrySliced(uint32_t crc, const uint8_t* bytes, uint16_t count);
