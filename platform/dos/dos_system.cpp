// DOS services besides files: int 21h AH=19h current drive, 0Eh select drive, 47h current
// directory, 3Bh change directory, 2Ah date, 48h/49h memory blocks, 62h PSP, 4Ch exit.
//
// 19h -> AL = drive          0Eh: DL = drive -> AL = drives     47h: DL, DS:SI = 64 bytes
// 3Bh: DS:DX = path          2Ah -> CX year, DH month, DL day, AL weekday
// 48h: BX = paragraphs -> AX = segment, or BX = largest block   49h: ES = segment
// 62h -> BX = PSP segment    4Ch: AL = status
#include "dos_internal.h"

using dos::DosFailure;
using dos::NearOffset;

uint8_t DosGetCurrentDrive() {
    uint16_t ax = 0x1900;
    asm volatile("int $0x21" : "+a"(ax));
    return uint8_t(ax);
}

uint8_t DosSelectDrive(uint8_t drive) {
    uint16_t ax = 0x0E00;
    asm volatile("int $0x21" : "+a"(ax) : "d"(uint16_t(drive)));
    return uint8_t(ax);
}

// DOS fills at most 64 bytes, but DOSBox lets a directory grow a few bytes deeper and writes
// all of it: the answer goes to a buffer with room to spare and is cut to 63 bytes, as the
// host PC cuts it.
uint16_t DosGetCurrentDirectory(uint8_t drive, char path[64]) {
    char answer[128];
    uint16_t ax = 0x4700;
    bool failed;
    asm volatile("int $0x21"
                 : "=@ccc"(failed), "+a"(ax)
                 : "d"(uint16_t(drive)), "S"(NearOffset(answer))
                 : "memory");
    if (failed) return DosFailure(ax);
    int length = 0;
    for (; length < 63 && answer[length] != 0; ++length) path[length] = answer[length];
    path[length] = 0;
    return 0;
}

uint16_t DosChangeDirectory(const char* path) {
    uint16_t ax = 0x3B00;
    bool failed;
    asm volatile("int $0x21" : "=@ccc"(failed), "+a"(ax) : "d"(NearOffset(path)) : "memory");
    return failed ? DosFailure(ax) : 0;
}

DosDate DosGetDate() {
    uint16_t ax = 0x2A00, cx, dx;
    asm volatile("int $0x21" : "+a"(ax), "=c"(cx), "=d"(dx));
    return DosDate{cx, uint8_t(dx >> 8), uint8_t(dx), uint8_t(ax)};
}

uint16_t DosAllocateMemory(uint16_t paragraphs, uint16_t& segment, uint16_t& largest_paragraphs) {
    uint16_t ax = 0x4800;
    uint16_t bx = paragraphs;
    bool failed;
    asm volatile("int $0x21" : "=@ccc"(failed), "+a"(ax), "+b"(bx) : : "memory");
    if (failed) {
        largest_paragraphs = bx;
        return DosFailure(ax);
    }
    segment = ax;
    return 0;
}

uint16_t DosFreeMemory(uint16_t segment) {
    uint16_t ax = 0x4900;
    bool failed;
    asm volatile("pushw %%es\n\tmovw %w2, %%es\n\tint $0x21\n\tpopw %%es"
                 : "=@ccc"(failed), "+a"(ax)
                 : "r"(segment)
                 : "memory");
    return failed ? DosFailure(ax) : 0;
}

uint16_t DosGetPsp() {
    uint16_t bx;
    asm volatile("int $0x21" : "=b"(bx) : "a"(uint16_t(0x6200)));
    return bx;
}

void DosExit(uint8_t status) {
    dos::InterruptVectorsRestore();
    asm volatile("int $0x21" : : "a"(uint16_t(0x4C00 | status)));
    __builtin_unreachable();
}

// DOS has nowhere to tell more than the screen shows: the notes are dropped.
void NoteRunContext(uint8_t, int32_t, const char*, uint16_t) {}
