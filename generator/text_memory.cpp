// Text memory: first-fit blocks in a fixed area of the program's own data. A freed block joins
// its free neighbours, so the small area serves the texts of a whole run as they come and go.
// The area, the header word and the alignment are the same on every target, so the same run
// runs out of text memory (error 14) at the same text on DOS and on the host.
#include "console.h"
#include "platform/pc.h"
#include "support_internal.h"

namespace {

// What the DOS build's 64 KiB segment leaves beside code, data and stack, with room to spare
// for the program to grow; the linker refuses the build when it no longer fits.
constexpr size_t kTextMemoryBytes = 40 * 1024;

// A block is one header word, its size in bytes with the header (bit 0 set while it is in
// use), followed by its bytes. Sizes are multiples of the word, so bit 0 is free for the flag.
using Word = uint32_t;
constexpr size_t kHeaderBytes = sizeof(Word);
constexpr size_t kSmallestBlock = 2 * kHeaderBytes;

alignas(Word) char text_area[kTextMemoryBytes];
char* heap_start = nullptr;
char* heap_end = nullptr;
bool heap_ready = false;

Word& HeaderOf(char* block) { return *reinterpret_cast<Word*>(block); }
size_t SizeOf(char* block) { return HeaderOf(block) & ~Word(1); }
bool InUse(char* block) { return (HeaderOf(block) & 1) != 0; }
size_t BlockSizeFor(size_t size_bytes) {
    return (size_bytes + kHeaderBytes + (kHeaderBytes - 1)) & ~(kHeaderBytes - 1);
}

void PrepareHeap() {
    heap_ready = true;
    heap_start = text_area;
    heap_end = text_area + kTextMemoryBytes;
    HeaderOf(heap_start) = Word(kTextMemoryBytes);
}

// The free blocks right after a block become part of it.
void JoinFreeFollowers(char* block) {
    for (;;) {
        char* next = block + SizeOf(block);
        if (next >= heap_end || InUse(next)) return;
        HeaderOf(block) += SizeOf(next);
    }
}

// Cuts a block down to size_bytes when the rest can stand as a free block of its own.
void SplitBlock(char* block, size_t size_bytes) {
    size_t size = SizeOf(block);
    if (size - size_bytes < kSmallestBlock) return;
    HeaderOf(block + size_bytes) = Word(size - size_bytes);
    HeaderOf(block) = Word(size_bytes) | (HeaderOf(block) & 1);
}

}  // namespace

char* AllocateTextMemory(size_t size_bytes) {
    if (!heap_ready) PrepareHeap();
    size_t needed = BlockSizeFor(size_bytes);
    for (char* block = heap_start; block != nullptr && block < heap_end; block += SizeOf(block)) {
        if (InUse(block)) continue;
        JoinFreeFollowers(block);
        if (SizeOf(block) < needed) continue;
        SplitBlock(block, needed);
        HeaderOf(block) |= 1;
        return block + kHeaderBytes;
    }
    RaiseError(14);
}

bool GrowTextMemory(char* bytes, size_t size_bytes) {
    char* block = bytes - kHeaderBytes;
    size_t needed = BlockSizeFor(size_bytes);
    size_t reachable = SizeOf(block);
    for (char* next = block + reachable; next < heap_end && !InUse(next); next += SizeOf(next))
        reachable += SizeOf(next);
    if (reachable < needed) return false;
    if (SizeOf(block) < needed) {
        JoinFreeFollowers(block);
        SplitBlock(block, needed);
    }
    return true;
}

void FreeTextMemory(char* bytes) {
    if (bytes == nullptr) return;
    char* block = bytes - kHeaderBytes;
    HeaderOf(block) &= ~Word(1);
    JoinFreeFollowers(block);
}

void ResetTextMemory() { heap_ready = false; }

size_t TextMemoryAvailable() {
    if (!heap_ready) PrepareHeap();
    size_t total = 0;
    for (char* block = heap_start; block != nullptr && block < heap_end; block += SizeOf(block)) {
        if (InUse(block)) continue;
        JoinFreeFollowers(block);
        total += SizeOf(block) - kHeaderBytes;
    }
    return total;
}
