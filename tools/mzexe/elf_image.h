// The load image and layout of a linked 32-bit ELF file of a tiny-model DOS program.
#pragma once

#include <string>

#include "tools/mzexe/mz_header.h"

// From the ELF file's bytes: the bytes of its loadable segments laid out from offset 0 (gaps
// zero-filled) as image, and the layout: the entry point, the end of their file bytes and the
// end of their memory. false with error set for anything but a little-endian i386 executable
// whose segments start at 0 or above.
bool ReadTinyElf(const std::string& elf, std::string& image, TinyLayout& layout,
                 std::string& error);
