// Writing the MZ header of a tiny-model program from its layout.
#include "tools/mzexe/mz_header.h"

namespace {

uint16_t Word(const uint8_t* bytes, uint32_t at) { return uint16_t(bytes[at] | bytes[at + 1] << 8); }

void PutWord(std::string& bytes, uint32_t at, uint32_t value) {
    bytes[at] = char(value & 0xFF);
    bytes[at + 1] = char((value >> 8) & 0xFF);
}

}  // namespace

uint16_t ExtraParagraphs(const TinyLayout& layout) {
    uint32_t memory_paragraphs = (layout.memory_bytes + 15) / 16;
    uint32_t image_paragraphs = layout.image_bytes / 16;
    uint32_t extra = memory_paragraphs - image_paragraphs;
    return uint16_t(extra == 0 ? 1 : extra);
}

std::string MakeMzHeader(const TinyLayout& layout, std::string& error) {
    if (layout.image_bytes == 0) {
        error = "the program has no load image";
        return {};
    }
    if (layout.entry >= layout.image_bytes) {
        error = "the entry point lies outside the load image";
        return {};
    }
    if (layout.memory_bytes < layout.image_bytes) {
        error = "memory ends before the load image";
        return {};
    }
    if (layout.memory_bytes > kTinyMemoryLimit) {
        error = "memory ends past FFF0h: the program does not fit one segment";
        return {};
    }
    if (layout.memory_bytes % 2 != 0) {
        error = "the stack top is odd";
        return {};
    }

    uint32_t file_bytes = kMzHeaderBytes + layout.image_bytes;
    std::string header(kMzHeaderBytes, '\0');
    header[0] = 'M';
    header[1] = 'Z';
    PutWord(header, 0x02, file_bytes % 512);          // e_cblp: bytes in the last page
    PutWord(header, 0x04, (file_bytes + 511) / 512);  // e_cp: pages, the last one counted
    PutWord(header, 0x06, 0);                         // e_crlc: no relocations
    PutWord(header, 0x08, kMzHeaderBytes / 16);       // e_cparhdr
    PutWord(header, 0x0A, ExtraParagraphs(layout));   // e_minalloc
    PutWord(header, 0x0C, ExtraParagraphs(layout));   // e_maxalloc
    PutWord(header, 0x0E, 0);                         // e_ss, relative to the load segment
    PutWord(header, 0x10, layout.memory_bytes);       // e_sp
    PutWord(header, 0x12, 0);                         // e_csum
    PutWord(header, 0x14, layout.entry);              // e_ip
    PutWord(header, 0x16, 0);                         // e_cs
    PutWord(header, 0x18, 0x1C);                      // e_lfarlc: the empty table's place
    PutWord(header, 0x1A, 0);                         // e_ovno
    return header;
}

uint32_t MzLoadImageBytes(const uint8_t* header, size_t count) {
    if (count < 6 || header[0] != 'M' || header[1] != 'Z') return 0;
    uint32_t last_page_bytes = Word(header, 0x02);
    uint32_t pages = Word(header, 0x04);
    if (pages == 0 || last_page_bytes >= 512) return 0;
    return pages * 512 - (last_page_bytes != 0 ? 512 - last_page_bytes : 0);
}
