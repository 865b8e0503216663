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
constexpr size_t kTextMemoryBytes = 36 * 1024;

// A block is one header word, its size in bytes with the header (bit 0 set while it is in
// use), followed by its bytes. Sizes are multiples of the word, so bit 0 is free for the flag.
using Word = uint32_t;
constexpr size_t kHeaderBytes = sizeof(Word);
constexpr size_t kSmallestBlock = 2 * kHeaderBytes;

alignas(Word) char text_area[kTextMemoryBytes];
char* heap_start = nullptr;
uint32_t changes = 0;  // counts every change of what is in use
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


// The first free block that holds size_bytes, taken; null when none does.
char* TryAllocate(size_t size_bytes) {
    if (!heap_ready) PrepareHeap();
    size_t needed = BlockSizeFor(size_bytes);
    for (char* block = heap_start; block != nullptr && block < heap_end; block += SizeOf(block)) {
        if (InUse(block)) continue;
        JoinFreeFollowers(block);
        if (SizeOf(block) < needed) continue;
        SplitBlock(block, needed);
        HeaderOf(block) |= 1;
        ++changes;
        return block + kHeaderBytes;
    }
    return nullptr;
}

// The bytes of the largest free block, free neighbours joined.
size_t LargestFreeBytes() {
    size_t largest = 0;
    for (char* block = heap_start; block != nullptr && block < heap_end; block += SizeOf(block)) {
        if (InUse(block)) continue;
        JoinFreeFollowers(block);
        if (SizeOf(block) - kHeaderBytes > largest) largest = SizeOf(block) - kHeaderBytes;
    }
    return largest;
}

// The bytes a block in use could hold where it stands, with the free blocks after it.
size_t ReachableBytes(char* bytes) {
    char* block = bytes - kHeaderBytes;
    size_t reachable = SizeOf(block);
    for (char* next = block + reachable; next < heap_end && !InUse(next); next += SizeOf(next))
        reachable += SizeOf(next);
    return reachable - kHeaderBytes;
}

}  // namespace

char* AllocateTextMemory(size_t size_bytes) {
    char* bytes = TryAllocate(size_bytes);
    if (bytes == nullptr) RaiseError(14);
    return bytes;
}

bool GrowTextMemory(char* bytes, size_t size_bytes) {
    char* block = bytes - kHeaderBytes;
    size_t needed = BlockSizeFor(size_bytes);
    if (ReachableBytes(bytes) + kHeaderBytes < needed) return false;
    if (SizeOf(block) < needed) {
        JoinFreeFollowers(block);
        SplitBlock(block, needed);
        ++changes;
    }
    return true;
}

void FreeTextMemory(char* bytes) {
    if (bytes == nullptr) return;
    char* block = bytes - kHeaderBytes;
    HeaderOf(block) &= ~Word(1);
    JoinFreeFollowers(block);
    ++changes;
}

uint32_t TextMemoryChanges() { return changes; }

GatherLimit LongestGatherableText(int32_t piece_bytes, int32_t maximum_length) {
    if (!heap_ready) PrepareHeap();
    // Text::Append's steps for a text that grows by whole pieces: where the block stands when
    // the memory after it is free, else into the first free block that holds the new length,
    // the old one given back only after the copy.
    char* bytes = nullptr;
    int32_t length = 0;
    GatherLimit limit{0, false};
    for (;;) {
        size_t reach = LargestFreeBytes();
        if (bytes != nullptr && ReachableBytes(bytes) > reach) reach = ReachableBytes(bytes);
        int32_t target = length + piece_bytes;
        if (target > maximum_length || reach < size_t(target)) {
            limit.longest = reach < size_t(maximum_length) ? int32_t(reach) : maximum_length;
            limit.reaches_maximum = target > maximum_length;
            break;
        }
        if (bytes == nullptr || !GrowTextMemory(bytes, size_t(target))) {
            char* moved = TryAllocate(size_t(target));
            FreeTextMemory(bytes);
            bytes = moved;
        } else {
            // The pieces that still fit where the block stands grow it there one after another,
            // each step passing; one step to the last of them leaves memory as they all would.
            size_t room = ReachableBytes(bytes);
            int32_t last = room < size_t(maximum_length) ? int32_t(room) : maximum_length;
            int32_t more = (last - target) / piece_bytes;
            if (more > 0) {
                target += more * piece_bytes;
                GrowTextMemory(bytes, size_t(target));
            }
        }
        length = target;
    }
    FreeTextMemory(bytes);
    return limit;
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
