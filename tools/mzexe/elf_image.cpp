// Reading the loadable segments of an ELF32 i386 executable.
#include "tools/mzexe/elf_image.h"

#include <stdint.h>

namespace {

constexpr uint32_t kPtLoad = 1;
constexpr uint16_t kElfExecutable = 2;
constexpr uint16_t kMachine386 = 3;
constexpr uint32_t kProgramHeaderBytes = 32;

uint32_t Word(const std::string& bytes, uint32_t at) {
    return uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8;
}
uint32_t Long(const std::string& bytes, uint32_t at) {
    return Word(bytes, at) | Word(bytes, at + 2) << 16;
}

}  // namespace

bool ReadTinyElf(const std::string& elf, std::string& image, TinyLayout& layout,
                 std::string& error) {
    if (elf.size() < 52 || elf.compare(0, 4, "\x7F" "ELF") != 0 || elf[4] != 1 || elf[5] != 1) {
        error = "not a little-endian 32-bit ELF file";
        return false;
    }
    if (Word(elf, 16) != kElfExecutable || Word(elf, 18) != kMachine386) {
        error = "not an i386 executable";
        return false;
    }
    uint32_t table = Long(elf, 28);
    uint32_t entry_bytes = Word(elf, 42);
    uint32_t count = Word(elf, 44);
    if (entry_bytes < kProgramHeaderBytes || table > elf.size() ||
        uint64_t(count) * entry_bytes > elf.size() - table) {
        error = "damaged program header table";
        return false;
    }

    image.clear();
    layout = TinyLayout{Long(elf, 24), 0, 0};
    bool any = false;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t at = table + i * entry_bytes;
        if (Long(elf, at) != kPtLoad) continue;
        uint32_t offset = Long(elf, at + 4);
        uint64_t address = Long(elf, at + 8);
        uint32_t file_bytes = Long(elf, at + 16);
        uint64_t memory_bytes = Long(elf, at + 20);
        if (offset > elf.size() || file_bytes > elf.size() - offset || file_bytes > memory_bytes ||
            address + memory_bytes > 0xFFFFFFFFu) {
            error = "damaged loadable segment";
            return false;
        }
        any = true;
        if (file_bytes > 0) {
            if (address + file_bytes > image.size()) image.resize(address + file_bytes, '\0');
            image.replace(address, file_bytes, elf, offset, file_bytes);
        }
        if (address + memory_bytes > layout.memory_bytes)
            layout.memory_bytes = uint32_t(address + memory_bytes);
    }
    if (!any) {
        error = "no loadable segment";
        return false;
    }
    layout.image_bytes = uint32_t(image.size());
    return true;
}
