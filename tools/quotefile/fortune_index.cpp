// Reading the header of a fortune collection's index.
#include "tools/quotefile/fortune_index.h"

#include <stdint.h>

namespace quotefile {
namespace {

constexpr size_t kHeaderBytes = 24;
constexpr uint32_t kRandomFlag = 0x1, kOrderedFlag = 0x2, kRotatedFlag = 0x4, kCommentsFlag = 0x8;

uint32_t BigEndianWord(std::string_view bytes, size_t at) {
    uint32_t word = 0;
    for (size_t i = 0; i < 4; ++i) word = word << 8 | uint8_t(bytes[at + i]);
    return word;
}

}  // namespace

bool ReadFortuneIndex(std::string_view bytes, FortuneIndex& index) {
    if (bytes.size() < kHeaderBytes) return false;
    uint32_t version = BigEndianWord(bytes, 0), count = BigEndianWord(bytes, 4);
    uint32_t flags = BigEndianWord(bytes, 16);
    if (version < 1 || version > 2) return false;
    if ((flags & ~(kRandomFlag | kOrderedFlag | kRotatedFlag | kCommentsFlag)) != 0) return false;
    // One offset for every quote and one for the end of the text.
    if (bytes.size() < kHeaderBytes + (uint64_t(count) + 1) * 4) return false;
    char delimiter = bytes[20];
    if (uint8_t(delimiter) < 0x21 || uint8_t(delimiter) > 0x7E) return false;
    index.delimiter = delimiter;
    index.rotated = (flags & kRotatedFlag) != 0;
    index.comments = (flags & kCommentsFlag) != 0;
    return true;
}

}  // namespace quotefile
