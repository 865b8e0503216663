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

// Words first, then the odd byte: shr leaves the low bit of the count in the carry.
void FarCopy(FarPtr destination, FarPtr source, uint16_t count_bytes) {
    asm volatile(
        "pushw %%ds\n\tpushw %%es\n\tmovw %w3, %%es\n\tmovw %w4, %%ds\n\t"
        "shrw $1, %%cx\n\trep movsw\n\tadcw %%cx, %%cx\n\trep movsb\n\t"
        "popw %%es\n\tpopw %%ds"
        : "+D"(destination.offset), "+S"(source.offset), "+c"(count_bytes)
        : "a"(destination.segment), "d"(source.segment)
        : "memory");
}

void FarFill(FarPtr destination, uint8_t value, uint16_t count_bytes) {
    asm volatile(
        "pushw %%es\n\tmovw %w3, %%es\n\tmovb %%al, %%ah\n\t"
        "shrw $1, %%cx\n\trep stosw\n\tadcw %%cx, %%cx\n\trep stosb\n\tpopw %%es"
        : "+D"(destination.offset), "+c"(count_bytes), "+a"(value)
        : "d"(destination.segment)
        : "memory");
}

void FarToNear(void* destination, FarPtr source, uint16_t count_bytes) {
    uint16_t offset = dos::NearOffset(destination);
    asm volatile(
        "pushw %%ds\n\tmovw %w3, %%ds\n\t"
        "shrw $1, %%cx\n\trep movsw\n\tadcw %%cx, %%cx\n\trep movsb\n\tpopw %%ds"
        : "+D"(offset), "+S"(source.offset), "+c"(count_bytes)
        : "a"(source.segment)
        : "memory");
}

void NearToFar(FarPtr destination, const void* source, uint16_t count_bytes) {
    uint16_t offset = dos::NearOffset(source);
    asm volatile(
        "pushw %%es\n\tmovw %w3, %%es\n\t"
        "shrw $1, %%cx\n\trep movsw\n\tadcw %%cx, %%cx\n\trep movsb\n\tpopw %%es"
        : "+D"(destination.offset), "+S"(offset), "+c"(count_bytes)
        : "a"(destination.segment)
        : "memory");
}
