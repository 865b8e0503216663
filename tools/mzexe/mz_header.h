// The 32-byte MZ header of a tiny-model DOS program: no relocations, CS = SS = the load segment.
// And the one thing the host tools read back from any MZ header: the size of its load image.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>

// Where the linked program's pieces lie, as offsets in its one segment.
struct TinyLayout {
    uint32_t entry;         // IP at start
    uint32_t image_bytes;   // code and initialised data: the load image DOS reads from the file
    uint32_t memory_bytes;  // end of .bss, heap and stack: SP at start
};

constexpr uint32_t kMzHeaderBytes = 32;
// SP must stay a whole paragraph below 64 KiB (see platform/dos/tiny.ld).
constexpr uint32_t kTinyMemoryLimit = 0xFFF0;

// The header bytes, or an empty string with error set when the layout cannot be a tiny program.
std::string MakeMzHeader(const TinyLayout& layout, std::string& error);

// The paragraphs DOS must give the program beyond its load image, e_minalloc = e_maxalloc: the
// rest of memory, counted from the paragraph in which the image ends. Never 0, which would load
// the program high, and the same for both fields, so DOS keeps the rest of its memory free for
// blocks the program asks for (int 21h AH=48h).
uint16_t ExtraParagraphs(const TinyLayout& layout);

// The load image's size in the file as an MZ header records it: e_cp pages of 512 bytes, less
// 512 - e_cblp when the last page is partly used. DOS loads that much, header included; what
// follows is not loaded. 0 when the bytes are no MZ header or the fields cannot be right.
uint32_t MzLoadImageBytes(const uint8_t* header, size_t count);
