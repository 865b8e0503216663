// Reading the layout of an ELF file from its file header, program headers and section headers.
#include "host_common/elf_layout.h"

#include <string.h>

#include <vector>

namespace elf {
namespace {

constexpr uint32_t kLoadable = 1;      // PT_LOAD
constexpr uint32_t kNoFileBytes = 8;   // SHT_NOBITS: .bss and the like

// Where a class of ELF keeps its fields: offsets in the file header and in the entries of the
// program and section header tables.
struct Fields {
    uint8_t header_bytes;
    uint8_t phoff, shoff, phentsize, phnum, shentsize, shnum;
    uint8_t p_type, p_offset, p_filesz, min_phentsize;
    uint8_t sh_type, sh_offset, sh_size, min_shentsize;
};
constexpr Fields k32{
    // header  phoff shoff phentsize phnum shentsize shnum
    52, 28, 32, 42, 44, 46, 48,
    // p_type p_offset p_filesz entry   sh_type sh_offset sh_size entry
    0, 4, 16, 32, 4, 16, 20, 40};
constexpr Fields k64{
    64, 32, 40, 54, 56, 58, 60,
    0, 8, 32, 56, 4, 24, 32, 64};

uint64_t Little(const uint8_t* p, int bytes) {
    uint64_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = value << 8 | p[i];
    return value;
}

uint64_t Word(bool wide, const uint8_t* p) { return Little(p, wide ? 8 : 4); }

// No table of a real executable comes near this; a larger count is a damaged header.
constexpr uint64_t kLargestTableBytes = uint64_t(1) << 32;

// True when count entries of entry_bytes each make a table of at most kLargestTableBytes (the
// product is then free of overflow).
bool TableFits(uint64_t count, uint64_t entry_bytes) {
    return entry_bytes == 0 || count <= kLargestTableBytes / entry_bytes;
}

// A table of count entries of entry_bytes each, read in one piece. Its last byte is read first,
// so that a count no file could hold allocates nothing.
bool ReadTable(const ReadAt& read_at, uint64_t offset, uint64_t count, uint64_t entry_bytes,
               std::vector<uint8_t>& table) {
    if (count == 0) {
        table.clear();
        return true;
    }
    if (!TableFits(count, entry_bytes)) return false;
    uint64_t bytes = count * entry_bytes;
    uint8_t last;
    if (offset + bytes < offset || !read_at(offset + bytes - 1, &last, 1)) return false;
    table.resize(size_t(bytes));
    return read_at(offset, table.data(), table.size());
}

// Grows end to offset + size; false when the sum overflows.
bool Extend(uint64_t& end, uint64_t offset, uint64_t size) {
    if (offset + size < offset) return false;
    if (offset + size > end) end = offset + size;
    return true;
}

bool Fail(std::string& error, const char* what) {
    error = what;
    return false;
}

}  // namespace

bool IsElf(const uint8_t* first_bytes, size_t count) {
    return count >= 4 && memcmp(first_bytes, "\x7F" "ELF", 4) == 0;
}

bool ReadLayout(const ReadAt& read_at, Layout& layout, std::string& error) {
    uint8_t header[64];
    if (!read_at(0, header, 16) || !IsElf(header, 16)) return Fail(error, "not an ELF file");
    if (header[4] != 1 && header[4] != 2) return Fail(error, "an ELF file of an unknown class");
    if (header[5] != 1) return Fail(error, "a big-endian ELF file");
    const Fields& f = header[4] == 2 ? k64 : k32;
    if (!read_at(0, header, f.header_bytes)) return Fail(error, "a cut ELF header");
    bool wide = header[4] == 2;

    uint64_t phoff = Word(wide, header + f.phoff), shoff = Word(wide, header + f.shoff);
    uint64_t phentsize = Little(header + f.phentsize, 2), phnum = Little(header + f.phnum, 2);
    uint64_t shentsize = Little(header + f.shentsize, 2), shnum = Little(header + f.shnum, 2);
    std::vector<uint8_t> table;
    // With 65,280 sections or more, e_shnum is 0 and section 0's sh_size holds the count.
    if (shnum == 0 && shoff != 0) {
        if (shentsize < f.min_shentsize || !ReadTable(read_at, shoff, 1, f.min_shentsize, table))
            return Fail(error, "a damaged section header table");
        shnum = Word(wide, table.data() + f.sh_size);
    }
    if ((phnum != 0 && phentsize < f.min_phentsize) || (shnum != 0 && shentsize < f.min_shentsize) ||
        !TableFits(shnum, shentsize))
        return Fail(error, "a damaged ELF header");

    Layout found;
    uint64_t headers = f.header_bytes;
    if (!Extend(headers, phoff, phnum * phentsize)) return Fail(error, "a damaged ELF header");
    found.load_image_bytes = headers;
    found.linked_bytes = headers;
    if (!Extend(found.linked_bytes, shoff, shnum * shentsize))
        return Fail(error, "a damaged ELF header");

    if (!ReadTable(read_at, phoff, phnum, phentsize, table))
        return Fail(error, "a damaged program header table");
    for (uint64_t i = 0; i < phnum; ++i) {
        const uint8_t* entry = table.data() + i * phentsize;
        uint64_t offset = Word(wide, entry + f.p_offset);
        uint64_t size = Word(wide, entry + f.p_filesz);
        if (!Extend(found.linked_bytes, offset, size))
            return Fail(error, "a damaged program header");
        if (Little(entry + f.p_type, 4) == kLoadable) Extend(found.load_image_bytes, offset, size);
    }
    if (!ReadTable(read_at, shoff, shnum, shentsize, table))
        return Fail(error, "a damaged section header table");
    for (uint64_t i = 0; i < shnum; ++i) {
        const uint8_t* entry = table.data() + i * shentsize;
        if (Little(entry + f.sh_type, 4) == kNoFileBytes) continue;
        uint64_t offset = Word(wide, entry + f.sh_offset), size = Word(wide, entry + f.sh_size);
        if (!Extend(found.linked_bytes, offset, size))
            return Fail(error, "a damaged section header");
    }
    layout = found;
    return true;
}

}  // namespace elf
