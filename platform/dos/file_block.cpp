// The file blocks on DOS. Block 0 is 60 KiB in a segment of its own, from AH=48h at its first
// use; when DOS cannot give that much, it is 4 KiB of the program's segment, whose heap has no
// more to spare (it keeps room for a text of the greatest length beside the configuration).
// The small blocks lie in the program's segment.
#include "dos_internal.h"

namespace {

constexpr uint16_t kLargeBytes = 60 * 1024;  // the host's size: the same block boundaries
constexpr uint16_t kSmallBytes = 128;
uint8_t near_large[4096];
uint8_t near_small[kFileBlocks - 1][kSmallBytes];

struct Block {
    FarPtr start;
    uint16_t size_bytes;
};
Block blocks[kFileBlocks];  // all sizes 0 until the first use

const Block& TheBlock(uint8_t block) {
    if (blocks[0].size_bytes == 0) {
        uint16_t segment = 0, largest = 0;
        if (DosAllocateMemory(kLargeBytes / 16, segment, largest) == 0) {
            blocks[0] = Block{MakeFarPtr(segment, 0), kLargeBytes};
        } else {
            blocks[0] = Block{dos::NearPtr(near_large), sizeof near_large};
        }
        for (uint8_t i = 1; i < kFileBlocks; ++i) blocks[i] = Block{dos::NearPtr(near_small[i - 1]), kSmallBytes};
    }
    return blocks[block];
}

FarPtr At(uint8_t block, uint16_t index) {
    FarPtr start = TheBlock(block).start;
    return MakeFarPtr(start.segment, uint16_t(start.offset + index));
}

}  // namespace

uint16_t FileBlockBytes(uint8_t block) { return TheBlock(block).size_bytes; }

// AH=3Fh with DS = the block's segment for the call; the reader asks for no more than fits.
uint16_t FileBlockRead(uint8_t block, uint16_t handle, uint16_t count, uint16_t& count_read) {
    FarPtr start = TheBlock(block).start;
    uint16_t ax = 0x3F00;
    bool failed;
    asm volatile("pushw %%ds\n\tmovw %w[segment], %%ds\n\tint $0x21\n\tpopw %%ds"
                 : "=@ccc"(failed), "+a"(ax)
                 : "b"(handle), "c"(count), "d"(start.offset), [segment] "S"(start.segment)
                 : "memory");
    count_read = failed ? 0 : ax;
    return failed ? dos::DosFailure(ax) : 0;
}

uint8_t FileBlockByte(uint8_t block, uint16_t index) { return FarRead8(At(block, index)); }

void FileBlockToNear(void* destination, uint8_t block, uint16_t from, uint16_t count) {
    FarToNear(destination, At(block, from), count);
}

uint16_t FileBlockFind(uint8_t block, uint8_t value, uint16_t from, uint16_t count) {
    return dos::FindByte(TheBlock(block).start, value, from, count);
}

LineEnds FileBlockLineEnds(uint8_t block, uint16_t from, uint16_t count, uint16_t wanted, uint16_t longest_run) {
    return dos::FindLineEnds(TheBlock(block).start, from, count, wanted, longest_run);
}
