// The size of an executable's load image as its own header records it: where the scroll-text
// trailer begins. Knows the MZ header of DOS and the ELF header of Linux, told apart by magic.
#pragma once

#include <stdint.h>

// A file seen through one call: count bytes at offset into buffer, true only when all of them
// were read. The intro reads through DOS handles, the host tools through memory.
struct ImageFile {
    bool (*read_at)(void* context, uint32_t offset, void* buffer, uint16_t count);
    void* context;
};

// MZ: e_cp x 512, less 512 - e_cblp when the last page is partly used. ELF (32- or 64-bit,
// little-endian): the end of the file as linked, the furthest end of the headers, the program
// segments and the sections that occupy file space. 0 for anything else or a damaged header.
uint32_t LoadImageSize(const ImageFile& file);
