// The BIOS clock and keyboard: the tick count, int 15h AH=86h waits, int 16h AH=00h and 01h.
//
// 0040:006Ch  ticks since midnight (32 bits), what int 1Ah AH=00h returns in CX:DX
// int 15h AH=86h CX:DX = microseconds -> carry set when the BIOS cannot wait
// int 16h AH=01h -> ZF clear when a keystroke waits (AX = it, left in the buffer)
// int 16h AH=00h -> AX = the keystroke, taken from the buffer
#include "dos_internal.h"

namespace {

constexpr uint16_t kBiosDataSegment = 0x0040;
constexpr uint16_t kTickCountOffset = 0x006C;
constexpr uint32_t kMicrosecondsPerTick = 54925;

}  // namespace

// int 1Ah AH=00h would also clear the BIOS's midnight flag, which DOS reads to move its date on;
// reading the count itself, with interrupts held off so that the timer cannot carry between the
// two halves, gives the same number and leaves the flag to DOS.
uint32_t BiosTickCount() {
    uint32_t ticks;
    asm volatile(
        "pushw %%fs\n\tmovw %w1, %%fs\n\tpushfw\n\tcli\n\t"
        "movl %%fs:%c2, %0\n\tpopfw\n\tpopw %%fs"
        : "=r"(ticks)
        : "r"(kBiosDataSegment), "i"(kTickCountOffset));
    return ticks;
}

// A BIOS without the wait service (or with a wait already pending) gets the same pause from the
// tick count, rounded up to whole ticks.
void BiosWaitMicroseconds(uint32_t microseconds) {
    uint16_t ax = 0x8600;
    bool failed;
    asm volatile("int $0x15"
                 : "=@ccc"(failed), "+a"(ax)
                 : "c"(uint16_t(microseconds >> 16)),
                   "d"(uint16_t(microseconds)));
    if (!failed) return;
    uint32_t ticks = (microseconds + kMicrosecondsPerTick - 1) / kMicrosecondsPerTick;
    uint32_t start = BiosTickCount();
    while (BiosTickCount() - start < ticks) {
    }
}

bool BiosKeystrokeWaiting() {
    uint16_t ax = 0x0100;
    bool empty;
    asm volatile("int $0x16" : "=@ccz"(empty), "+a"(ax));
    return !empty;
}

uint16_t BiosReadKeystroke() {
    uint16_t ax = 0x0000;
    asm volatile("int $0x16" : "+a"(ax));
    return ax;
}
