// Far memory: one segment register loaded for the access and put back afterwards. FS serves
// single bytes and words; the block moves use DS:SI and ES:DI as rep movs and rep stos need them,
// with 16-bit SI, DI and CX, so offsets wrap inside their segments as on any PC.
#include "dos_internal.h"

uint8_t FarRead8(FarPtr p) {
    uint8_t value;
    asm volatile("pushw %%fs\n\tmovw %w1, %%fs\n\tmovb %%fs:(%%bx), %0\n\tpopw %%fs"
                 : "=q"(value)
                 : "r"(p.segment), "b"(p.offset));
    return value;
}

// A word at offset FFFFh would fault on a 386; it is read as two bytes, the second at offset 0.
uint16_t FarRead16(FarPtr p) {
    if (p.offset == 0xFFFF)
        return uint16_t(FarRead8(p) | (FarRead8(FarPtr{p.segment, 0}) << 8));
    uint16_t value;
    asm volatile("pushw %%fs\n\tmovw %w1, %%fs\n\tmovw %%fs:(%%bx), %w0\n\tpopw %%fs"
                 : "=r"(value)
                 : "r"(p.segment), "b"(p.offset));
    return value;
}

void FarWrite8(FarPtr p, uint8_t value) {
    asm volatile("pushw %%fs\n\tmovw %w0, %%fs\n\tmovb %b1, %%fs:(%%bx)\n\tpopw %%fs"
                 :
                 : "r"(p.segment), "q"(value), "b"(p.offset));
}

void FarWrite16(FarPtr p, uint16_t value) {
    if (p.offset == 0xFFFF) {
        FarWrite8(p, uint8_t(value));
        FarWrite8(FarPtr{p.segment, 0}, uint8_t(value >> 8));
        return;
    }
    asm volatile("pushw %%fs\n\tmovw %w0, %%fs\n\tmovw %w1, %%fs:(%%bx)\n\tpopw %%fs"
                 :
                 : "r"(p.segment), "r"(value), "b"(p.offset));
}

// The block moves go four bytes at a time, then the rest byte by byte: the same result as
// rep movsw followed by movsb in half the steps. Byte by byte throughout where the width would
// show: when the destination starts inside the source block above its start (the host's
// emulation copies such blocks byte by byte too), and when a block runs past offset FFFFh,
// where a dword across the wrap would fault on a 386 but bytes wrap one by one.
namespace {

bool Wraps(uint16_t offset, uint16_t count_bytes) {
    return uint32_t(offset) + count_bytes > 0x10000;
}

}  // namespace

void FarCopy(FarPtr destination, FarPtr source, uint16_t count_bytes) {
    uint16_t to_segment = destination.segment, to = destination.offset;
    uint16_t from_segment = source.segment, from = source.offset;
    uint32_t ahead = (uint32_t(to_segment) << 4) + to - (uint32_t(from_segment) << 4) - from;
    bool bytewise = ahead - 1 < count_bytes - 1u || Wraps(from, count_bytes) ||
                    Wraps(to, count_bytes);
    uint16_t dwords = bytewise ? 0 : uint16_t(count_bytes >> 2);
    uint16_t rest = bytewise ? count_bytes : count_bytes & 3;
    asm volatile(
        "pushw %%ds\n\tpushw %%es\n\tmovw %w4, %%es\n\tmovw %w5, %%ds\n\t"
        "rep movsl\n\tmovw %w3, %%cx\n\trep movsb\n\tpopw %%es\n\tpopw %%ds"
        : "+D"(to), "+S"(from), "+c"(dwords)
        : "b"(rest), "a"(to_segment), "d"(from_segment)
        : "memory");
}

void FarFill(FarPtr destination, uint8_t value, uint16_t count_bytes) {
    bool wraps = Wraps(destination.offset, count_bytes);
    uint16_t units = wraps ? 0 : uint16_t(count_bytes >> 2);
    uint16_t rest = wraps ? count_bytes : count_bytes & 3;
    asm volatile(
        "pushw %%es\n\tmovw %w4, %%es\n\t"
        "rep stosl\n\tmovw %w3, %%cx\n\trep stosb\n\tpopw %%es"
        : "+D"(destination.offset), "+c"(units)
        : "a"(value * 0x01010101u), "b"(rest), "d"(destination.segment)
        : "memory");
}

void FarToNear(void* destination, FarPtr source, uint16_t count_bytes) {
    FarCopy(dos::NearPtr(destination), source, count_bytes);
}
