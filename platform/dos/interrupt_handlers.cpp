// The interrupt vectors the backend takes over: int 1Bh (Ctrl+Break from the BIOS keyboard
// handler), int 23h (Ctrl+C or Ctrl+Break noticed by DOS) and int 24h (critical errors).
//
// int 21h AH=35h AL=vector -> ES:BX = handler; AH=25h AL=vector DS:DX = handler.
// int 24h is entered with DI low byte = error code (0 write-protected, 2 drive not ready, ...)
// and returns AL = 3 to fail the DOS call, which then reports error 83.
//
// A handler runs on the interrupted code's stack with its DS and SS, so no compiled C++ runs
// there: each one only stores a byte through CS, which is also the program's data segment.
#include "dos_internal.h"

extern "C" {
void DosBreakInterrupt();
void DosCriticalErrorInterrupt();
__attribute__((used)) volatile uint8_t DosBreakSeen;
__attribute__((used)) volatile uint8_t DosCriticalErrorCode;
}

asm(R"(
    .section .text.DosInterruptHandlers,"ax",@progbits
    .code16
    .globl DosBreakInterrupt
DosBreakInterrupt:
    movb $1, %cs:DosBreakSeen
    iret
    .globl DosCriticalErrorInterrupt
DosCriticalErrorInterrupt:
    pushw %di
    andw $0x00FF, %di
    movw %di, %cs:DosCriticalErrorCode
    popw %di
    movb $3, %al
    iret
    .code16gcc
)");

namespace {

constexpr uint8_t kBreakVector = 0x1B;
constexpr uint8_t kDosBreakVector = 0x23;
constexpr uint8_t kCriticalErrorVector = 0x24;
constexpr uint16_t kFailOnCriticalError = 83;
constexpr uint16_t kFirstCriticalError = 19;  // write-protected, as an extended error
constexpr uint8_t kLastCriticalErrorCode = 12;

FarPtr GetVector(uint8_t vector) {
    uint16_t segment, offset;
    asm volatile("pushw %%es\n\tint $0x21\n\tmovw %%es, %w0\n\tpopw %%es"
                 : "=r"(segment), "=b"(offset)
                 : "a"(uint16_t(0x3500 | vector)));
    return FarPtr{segment, offset};
}

// Only our own handlers and saved vectors come here: handlers in our segment (DS = CS), saved
// ones in any segment, passed in DS for the call.
void SetVector(uint8_t vector, FarPtr handler) {
    asm volatile("pushw %%ds\n\tmovw %w1, %%ds\n\tint $0x21\n\tpopw %%ds"
                 :
                 : "a"(uint16_t(0x2500 | vector)), "r"(handler.segment), "d"(handler.offset)
                 : "memory");
}

uint16_t CodeSegment() {
    uint16_t segment;
    asm("movw %%cs, %w0" : "=r"(segment));
    return segment;
}

FarPtr OwnHandler(void (*handler)()) {
    return FarPtr{CodeSegment(), dos::NearOffset(reinterpret_cast<const void*>(handler))};
}

bool BreakVectorsTaken;
FarPtr SavedBreakVector;
FarPtr SavedDosBreakVector;

}  // namespace

namespace dos {

uint16_t DosFailure(uint16_t error) {
    if (error == kFailOnCriticalError && DosCriticalErrorCode <= kLastCriticalErrorCode)
        return uint16_t(kFirstCriticalError + DosCriticalErrorCode);
    return error;
}

void CriticalErrorHandlerInstall() {
    SetVector(kCriticalErrorVector, OwnHandler(DosCriticalErrorInterrupt));
}

void BreakVectorsRestore() {
    if (!BreakVectorsTaken) return;
    SetVector(kBreakVector, SavedBreakVector);
    SetVector(kDosBreakVector, SavedDosBreakVector);
    BreakVectorsTaken = false;
}

}  // namespace dos

// DOS itself turns Ctrl+C, and Ctrl+Break when its own int 1Bh handler is bypassed, into int 23h,
// whose default ends the process at once, with int 1Bh still pointing into the freed program.
// While the break handling is installed, int 23h only notes a break as well.
void BreakHandlerInstall() {
    if (BreakVectorsTaken) return;
    SavedBreakVector = GetVector(kBreakVector);
    SavedDosBreakVector = GetVector(kDosBreakVector);
    BreakVectorsTaken = true;
    SetVector(kBreakVector, OwnHandler(DosBreakInterrupt));
    SetVector(kDosBreakVector, OwnHandler(DosBreakInterrupt));
}

void BreakHandlerRemove() { dos::BreakVectorsRestore(); }

bool BreakFlagTake() {
    if (!DosBreakSeen) return false;
    DosBreakSeen = 0;
    return true;
}
