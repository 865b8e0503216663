// The pieces of the DOS backend that several of its files share. Nothing outside platform/dos/
// includes this header.
#pragma once

#include <stdint.h>

#include "../pc.h"

namespace dos {

// int 21h error 83, "fail on int 24h", is what DOS reports when our critical-error handler
// refused a call; the code the handler saw (0 write-protected ... 12 general failure) is then
// given as the extended error DOS would report for it (19 ... 31), so that a drive that is not
// ready stays distinguishable from a disk that is write-protected.
uint16_t DosFailure(uint16_t error);

// int 24h hooked for the whole run: every critical error fails the call at once instead of
// asking Abort, Retry, Fail; and int 0, so that a divide error ends the program with exit code
// 255 after putting the vectors back.
void CriticalErrorHandlerInstall();

// Puts the int 1Bh and int 23h vectors back if BreakHandlerInstall took them; safe to call
// twice.
void BreakVectorsRestore();

// All vectors the backend took, int 0 included, back as found: DosExit calls it, so no way out
// leaves a vector pointing into freed memory.
void InterruptVectorsRestore();

// Offset of a near object in the program's one segment: pointers are 32 bits wide in the
// compiled code, but everything lies below 64 KiB.
inline uint16_t NearOffset(const void* p) { return uint16_t(reinterpret_cast<uintptr_t>(p)); }

// A near object as a far pointer: DS and its offset.
inline FarPtr NearPtr(const void* p) {
    uint16_t segment;
    asm("movw %%ds, %w0" : "=r"(segment));
    return FarPtr{segment, NearOffset(p)};
}

// The line search and the byte search of line_ends.cpp over bytes that start at start, in any
// segment (from and count are offsets from start, which they do not wrap past).
LineEnds FindLineEnds(FarPtr start, uint16_t from, uint16_t count, uint16_t wanted, uint16_t longest_run);
// The index of the first byte equal to value in [from, count), or count.
uint16_t FindByte(FarPtr start, uint8_t value, uint16_t from, uint16_t count);

}  // namespace dos
