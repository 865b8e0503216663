// Reading the load-image size from an MZ or ELF header, in 32-bit arithmetic only, so that the
// same code runs in the 16-bit intro and in the host tools.
#include "intro/exe_image.h"

namespace {

uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t Le32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) |
           (uint32_t(p[3]) << 24);
}

// A 64-bit file offset or size that a file of ours can hold: the high half must be zero.
bool Le64(const uint8_t* p, uint32_t& value) {
    value = Le32(p);
    return Le32(p + 4) == 0;
}

// Grows end to offset + size; false when the sum leaves 32 bits.
bool Extend(uint32_t& end, uint32_t offset, uint32_t size) {
    uint32_t last = offset + size;
    if (last < offset) return false;
    if (last > end) end = last;
    return true;
}

uint32_t MzImageSize(const uint8_t* header) {
    uint16_t last_page_bytes = Le16(header + 2);  // e_cblp
    uint16_t pages = Le16(header + 4);            // e_cp
    if (pages == 0 || last_page_bytes >= 512) return 0;
    uint32_t size = uint32_t(pages) * 512;
    if (last_page_bytes != 0) size -= 512 - last_page_bytes;
    return size;
}

// Where an ELF class keeps its fields; offsets inside the file header and the entries of the
// program and section header tables.
struct ElfLayout {
    bool wide;  // ELFCLASS64
    uint8_t phoff, shoff, phentsize, phnum, shentsize, shnum;
    uint8_t p_offset, p_filesz;
    uint8_t sh_type, sh_offset, sh_size;
    uint8_t min_phentsize, min_shentsize;
};
constexpr ElfLayout kElf32{false, 28, 32, 42, 44, 46, 48, 4, 16, 4, 16, 20, 32, 40};
constexpr ElfLayout kElf64{true, 32, 40, 54, 56, 58, 60, 8, 32, 4, 24, 32, 56, 64};
constexpr uint32_t kSectionNoBits = 8;  // SHT_NOBITS: .bss and the like take no file space

bool ElfWord(const ElfLayout& layout, const uint8_t* p, uint32_t& value) {
    if (layout.wide) return Le64(p, value);
    value = Le32(p);
    return true;
}

uint32_t ElfImageSize(const ImageFile& file, const uint8_t* header) {
    const ElfLayout& layout = header[4] == 2 ? kElf64 : kElf32;
    if ((header[4] != 1 && header[4] != 2) || header[5] != 1) return 0;  // little-endian only

    uint32_t phoff, shoff;
    if (!ElfWord(layout, header + layout.phoff, phoff) ||
        !ElfWord(layout, header + layout.shoff, shoff))
        return 0;
    uint16_t phentsize = Le16(header + layout.phentsize);
    uint32_t phnum = Le16(header + layout.phnum);
    uint16_t shentsize = Le16(header + layout.shentsize);
    uint32_t shnum = Le16(header + layout.shnum);

    uint8_t entry[64];
    // With 65,280 sections or more, e_shnum is 0 and section 0's sh_size holds the count.
    if (shnum == 0 && shoff != 0) {
        if (shentsize < layout.min_shentsize || !file.read_at(file.context, shoff, entry, 64))
            return 0;
        if (!ElfWord(layout, entry + layout.sh_size, shnum)) return 0;
        if (shnum > 0xFFFFFFFFu / shentsize) return 0;
    }
    if ((phnum != 0 && phentsize < layout.min_phentsize) ||
        (shnum != 0 && shentsize < layout.min_shentsize))
        return 0;

    uint32_t end = layout.wide ? 64 : 52;
    if (!Extend(end, phoff, phnum * phentsize) || !Extend(end, shoff, shnum * shentsize))
        return 0;

    for (uint32_t i = 0; i < phnum; ++i) {
        uint32_t offset, size;
        if (!file.read_at(file.context, phoff + i * phentsize, entry, layout.min_phentsize) ||
            !ElfWord(layout, entry + layout.p_offset, offset) ||
            !ElfWord(layout, entry + layout.p_filesz, size) || !Extend(end, offset, size))
            return 0;
    }
    for (uint32_t i = 0; i < shnum; ++i) {
        uint32_t offset, size;
        if (!file.read_at(file.context, shoff + i * shentsize, entry, layout.min_shentsize) ||
            !ElfWord(layout, entry + layout.sh_offset, offset) ||
            !ElfWord(layout, entry + layout.sh_size, size))
            return 0;
        if (Le32(entry + layout.sh_type) != kSectionNoBits && !Extend(end, offset, size))
            return 0;
    }
    return end;
}

}  // namespace

uint32_t LoadImageSize(const ImageFile& file) {
    uint8_t header[64];
    if (!file.read_at(file.context, 0, header, 28)) return 0;
    if (header[0] == 'M' && header[1] == 'Z') return MzImageSize(header);
    if (header[0] == 0x7F && header[1] == 'E' && header[2] == 'L' && header[3] == 'F') {
        if (!file.read_at(file.context, 0, header, 64)) return 0;
        return ElfImageSize(file, header);
    }
    return 0;
}
