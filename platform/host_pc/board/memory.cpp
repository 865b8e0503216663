// Real-mode memory of the emulated PC and the far-access services over it; each far access
// passes the bus.
#include <string.h>

#include "board.h"

namespace host::board {

uint8_t* Memory() {
    // On pages of its own, so that the 4 KiB pages of the PC are the host's.
    alignas(4096) static uint8_t memory[kMemoryBytes];
    return memory;
}

uint32_t first_made_at_use = kRomAreaStart;

namespace {

void (*rom_fill)() = nullptr;
uint32_t blank_start = 0, blank_end = 0;  // the text memory still to be blanked

void BlankPending() {
    uint32_t start = blank_start, end = blank_end;
    blank_start = blank_end = 0;
    first_made_at_use = kRomAreaStart;
    for (uint32_t at = start; at < end; at += 2) {
        Memory()[at] = ' ';
        Memory()[at + 1] = 0x07;
    }
}

}  // namespace

void FillRomOnFirstUse(void (*fill)()) { rom_fill = fill; }

void RomInUse() {
    if (rom_fill == nullptr) return;
    void (*fill)() = rom_fill;
    rom_fill = nullptr;
    fill();
}

void BlankOnFirstUse(uint32_t start, uint32_t end) {
    BlankPending();
    blank_start = start;
    blank_end = end;
    first_made_at_use = start;
}

void AreaInUse(uint32_t linear, uint32_t count) {
    if (blank_end != 0 && linear + count > blank_start) BlankPending();
    if (linear + count > kRomAreaStart) RomInUse();
}

}  // namespace host::board

using host::board::BusAccess;
using host::board::Linear;
using host::board::Memory;
using host::board::MemoryInUse;

uint8_t FarRead8(FarPtr p) {
    BusAccess();
    MemoryInUse(Linear(p), 1);
    return Memory()[Linear(p)];
}

uint16_t FarRead16(FarPtr p) {
    BusAccess();
    MemoryInUse(Linear(p), 2);
    FarPtr high{p.segment, uint16_t(p.offset + 1)};
    return uint16_t(Memory()[Linear(p)] | (Memory()[Linear(high)] << 8));
}

void FarWrite8(FarPtr p, uint8_t value) {
    BusAccess();
    MemoryInUse(Linear(p), 1);
    Memory()[Linear(p)] = value;
}

void FarWrite16(FarPtr p, uint16_t value) {
    BusAccess();
    MemoryInUse(Linear(p), 2);
    FarPtr high{p.segment, uint16_t(p.offset + 1)};
    Memory()[Linear(p)] = uint8_t(value);
    Memory()[Linear(high)] = uint8_t(value >> 8);
}

namespace {

// A block that ends inside its segment and inside the 1 MiB, so that its bytes lie one after
// the other in the emulated memory.
bool Contiguous(FarPtr p, uint16_t count_bytes) {
    return uint32_t(p.offset) + count_bytes <= 0x10000 &&
           Linear(p) + count_bytes <= host::board::kMemoryBytes;
}

}  // namespace

// Byte by byte, ascending, with the offsets wrapping inside their segments: the same result as
// rep movsw followed by movsb, also for overlapping blocks copied downwards. Where neither block
// wraps and the destination does not begin inside the source (where the bytes copied first
// would be read again), memmove gives that result at once.
void FarCopy(FarPtr destination, FarPtr source, uint16_t count_bytes) {
    BusAccess();
    uint32_t d = Linear(destination), s = Linear(source);
    MemoryInUse(d, count_bytes);
    MemoryInUse(s, count_bytes);
    if (Contiguous(destination, count_bytes) && Contiguous(source, count_bytes) &&
        (d <= s || d >= s + count_bytes)) {
        memmove(Memory() + d, Memory() + s, count_bytes);
        return;
    }
    for (uint16_t i = 0; i < count_bytes; ++i) {
        FarPtr d{destination.segment, uint16_t(destination.offset + i)};
        FarPtr s{source.segment, uint16_t(source.offset + i)};
        Memory()[Linear(d)] = Memory()[Linear(s)];
    }
}

void FarFill(FarPtr destination, uint8_t value, uint16_t count_bytes) {
    BusAccess();
    MemoryInUse(Linear(destination), count_bytes);
    if (Contiguous(destination, count_bytes)) {
        memset(Memory() + Linear(destination), value, count_bytes);
        return;
    }
    for (uint16_t i = 0; i < count_bytes; ++i)
        Memory()[Linear(FarPtr{destination.segment, uint16_t(destination.offset + i)})] = value;
}

void FarToNear(void* destination, FarPtr source, uint16_t count_bytes) {
    BusAccess();
    MemoryInUse(Linear(source), count_bytes);
    auto* out = static_cast<uint8_t*>(destination);
    for (uint16_t i = 0; i < count_bytes; ++i)
        out[i] = Memory()[Linear(FarPtr{source.segment, uint16_t(source.offset + i)})];
}
