// DOS memory blocks in the free conventional memory above the program (2000h up to A000h):
// int 21h AH=48h allocate (first fit), AH=49h free.
#include <algorithm>

#include "dos.h"

using namespace host::board;

namespace host::dos {
namespace {

struct Block {
    uint16_t segment;
    uint32_t paragraphs;
    bool used;
};

std::vector<Block>& Blocks() {
    static std::vector<Block> blocks;
    return blocks;
}

}  // namespace

void ResetMemoryArena(uint32_t free_paragraphs) {
    uint32_t all = kArenaEndSegment - kArenaStartSegment;
    Blocks().assign(1, Block{kArenaStartSegment, std::min(free_paragraphs, all), false});
}

}  // namespace host::dos

using namespace host::dos;

uint16_t DosAllocateMemory(uint16_t paragraphs, uint16_t& segment, uint16_t& largest_paragraphs) {
    host::board::BusAccess();
    auto& blocks = Blocks();
    uint32_t largest = 0;
    for (size_t i = 0; i < blocks.size(); ++i) {
        Block& b = blocks[i];
        if (b.used) continue;
        largest = std::max(largest, b.paragraphs);
        if (b.paragraphs < paragraphs) continue;
        if (b.paragraphs > paragraphs)
            blocks.insert(blocks.begin() + long(i) + 1,
                          Block{uint16_t(b.segment + paragraphs), b.paragraphs - paragraphs, false});
        blocks[i].paragraphs = paragraphs;
        blocks[i].used = true;
        segment = blocks[i].segment;
        return 0;
    }
    largest_paragraphs = uint16_t(std::min<uint32_t>(largest, 0xFFFF));
    return kDosErrorNotEnoughMemory;
}

uint16_t DosFreeMemory(uint16_t segment) {
    host::board::BusAccess();
    auto& blocks = Blocks();
    for (size_t i = 0; i < blocks.size(); ++i) {
        if (blocks[i].segment != segment || !blocks[i].used) continue;
        blocks[i].used = false;
        // Join with free neighbours so that a freed area can be handed out whole again.
        if (i + 1 < blocks.size() && !blocks[i + 1].used) {
            blocks[i].paragraphs += blocks[i + 1].paragraphs;
            blocks.erase(blocks.begin() + long(i) + 1);
        }
        if (i > 0 && !blocks[i - 1].used) {
            blocks[i - 1].paragraphs += blocks[i].paragraphs;
            blocks.erase(blocks.begin() + long(i));
        }
        return 0;
    }
    return kDosErrorMemoryBlock;
}
