// The file blocks on the host: the host's own memory, read into by AH=3Fh and searched by
// FindLineEnds like any other bytes.
#include <string.h>

#include "platform/host_pc/board/board.h"
#include "platform/pc_probe.h"

namespace {

// Block 0 is large enough that a read costs little next to scanning it; the size of the DOS
// side's and a multiple of its fallback, so that both targets meet their block boundaries at
// the same file offsets. On a page of its own: the kernel copies into a buffer that is not
// 64-byte aligned at well under half the speed.
alignas(4096) uint8_t large_block[60 * 1024];
uint8_t small_blocks[kFileBlocks - 1][128];

uint8_t* Start(uint8_t block) { return block == 0 ? large_block : small_blocks[block - 1]; }

}  // namespace

uint16_t FileBlockBytes(uint8_t block) {
    host::board::BusAccess();
    return block == 0 ? sizeof large_block : sizeof small_blocks[0];
}

uint16_t FileBlockRead(uint8_t block, uint16_t handle, uint16_t count, uint16_t& count_read) {
    uint16_t size = block == 0 ? sizeof large_block : sizeof small_blocks[0];
    return DosReadFile(handle, Start(block), count < size ? count : size, count_read);
}

uint8_t FileBlockByte(uint8_t block, uint16_t index) {
    host::board::BusAccess();
    return Start(block)[index];
}

void FileBlockToNear(void* destination, uint8_t block, uint16_t from, uint16_t count) {
    host::board::BusAccess();
    memcpy(destination, Start(block) + from, count);
}

uint16_t FileBlockFind(uint8_t block, uint8_t value, uint16_t from, uint16_t count) {
    host::board::BusAccess();
    if (from >= count) return count;
    const uint8_t* bytes = Start(block);
    const void* found = memchr(bytes + from, value, size_t(count - from));
    return found ? uint16_t(static_cast<const uint8_t*>(found) - bytes) : count;
}

LineEnds FileBlockLineEnds(uint8_t block, uint16_t from, uint16_t count, uint16_t wanted, uint16_t longest_run) {
    host::board::BusAccess();
    return FindLineEnds(Start(block), from, count, wanted, longest_run);
}
