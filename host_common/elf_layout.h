// Where the parts of a Linux executable lie in its file (ELF, 32- or 64-bit, little-endian): the
// one layout that the host backend, which runs from such a file, and the host tools, which
// stamp it and append to it, agree on. Host programs only; the DOS build never sees it.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <functional>
#include <string>

namespace elf {

struct Layout {
    // The load image: from the start of the file to the end of the furthest loadable segment's
    // file bytes (PT_LOAD p_offset + p_filesz), the file header and program headers included.
    // This is what the kernel maps and runs; debugging information and the section table lie
    // beyond it.
    uint64_t load_image_bytes = 0;
    // The end of the file as linked: the furthest end of the headers, the segments, the sections
    // that take file space (not SHT_NOBITS) and the section header table. Bytes after it were
    // appended later.
    uint64_t linked_bytes = 0;
};

// Reads count bytes at offset into buffer; false when they are not all there.
using ReadAt = std::function<bool(uint64_t offset, void* buffer, size_t count)>;

// True when the file's first bytes are the ELF magic.
bool IsElf(const uint8_t* first_bytes, size_t count);

// The layout of an ELF file; false with error set for anything else or a damaged header.
bool ReadLayout(const ReadAt& read_at, Layout& layout, std::string& error);

}  // namespace elf
