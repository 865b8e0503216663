// The interrupt vectors the backend takes over: int 1Bh (Ctrl+Break from the BIOS keyboard
// handler), int 23h (Ctrl+C or Ctrl+Break noticed by DOS), int 24h (critical errors) and int 0
// (divide error).
//
// int 21h AH=35h AL=vector -> ES:BX = handler; AH=25h AL=vector DS:DX = handler.
// int 24h is entered with AH bit 3 set when the call may fail, DI low byte = error code
// (0 write-protected, 2 drive not ready, ...), and returns AL = 3 to fail the DOS call (which
// then reports error 83) or AL = 2 to end the program.
//
// A handler runs on the interrupted code's stack with its DS and SS, so no compiled C++ runs
// there: each one works through CS, which is also the program's data segment. Two ways out
// pass DosExit by: a critical error that may not fail, on which DOS ends the program, and a
// divide error, a fault in the program, which its handler ends with "Divide overflow" (the
// message DOS gives) and exit code 255, where some DOS versions would return to the faulting
// division for ever. Both first write the saved int 0 and int 1Bh vectors back into the vector
// table (DOS puts back int 22h to 24h itself, from the PSP).
#include "dos_internal.h"

extern "C" {
void DosBreakInterrupt();
void DosCriticalErrorInterrupt();
void DosDivideErrorInterrupt();
__attribute__((used)) volatile uint8_t DosBreakSeen;
__attribute__((used)) volatile uint16_t DosCriticalErrorCode;
// Vectors as the vector table holds them: offset, then segment. The int 1Bh one counts only
// while DosBreakTaken is set.
__attribute__((used)) volatile uint8_t DosBreakTaken;
__attribute__((used)) uint16_t DosSavedBreakVector[2];
__attribute__((used)) uint16_t DosSavedDivideVector[2];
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
    movw %di, %cs:DosCriticalErrorCode
    andw $0x00FF, %cs:DosCriticalErrorCode
    movb $3, %al
    testb $0x08, %ah
    jnz 1f
    call DosPutVectorsBack
    movb $2, %al
1:  iret

    .globl DosDivideErrorInterrupt
DosDivideErrorInterrupt:
    call DosPutVectorsBack
    pushw %cs
    popw %ds
    movw $DosDivideMessage, %dx
    movb $0x09, %ah
    int $0x21
    movw $0x4CFF, %ax
    int $0x21
DosDivideMessage:
    .ascii "Divide overflow\r\n$"

# Writes the saved int 0 vector, and the saved int 1Bh one if it is still hooked, back into the
# vector table at 0000:0000h and 0000:006Ch.
DosPutVectorsBack:
    pushw %ax
    pushw %es
    xorw %ax, %ax
    movw %ax, %es
    pushfw
    cli
    movw %cs:DosSavedDivideVector, %ax
    movw %ax, %es:0
    movw %cs:DosSavedDivideVector+2, %ax
    movw %ax, %es:2
    cmpb $0, %cs:DosBreakTaken
    je 2f
    movw %cs:DosSavedBreakVector, %ax
    movw %ax, %es:0x6C
    movw %cs:DosSavedBreakVector+2, %ax
    movw %ax, %es:0x6E
    movb $0, %cs:DosBreakTaken
2:  popfw
    popw %es
    popw %ax
    ret
    .code16gcc
)");

namespace {

constexpr uint8_t kDivideVector = 0x00;
constexpr uint8_t kBreakVector = 0x1B;
constexpr uint8_t kDosBreakVector = 0x23;
constexpr uint8_t kCriticalErrorVector = 0x24;
constexpr uint16_t kFailOnCriticalError = 83;
constexpr uint16_t kFirstCriticalError = 19;  // write-protected, as an extended error
constexpr uint8_t kLastCriticalErrorCode = 12;

void GetVector(uint8_t vector, uint16_t (&saved)[2]) {
    uint16_t segment, offset;
    asm volatile("pushw %%es\n\tint $0x21\n\tmovw %%es, %w0\n\tpopw %%es"
                 : "=r"(segment), "=b"(offset)
                 : "a"(uint16_t(0x3500 | vector)));
    saved[0] = offset;
    saved[1] = segment;
}

// A handler in any segment, passed in DS for the call.
void SetVector(uint8_t vector, uint16_t segment, uint16_t offset) {
    asm volatile("pushw %%ds\n\tmovw %w1, %%ds\n\tint $0x21\n\tpopw %%ds"
                 :
                 : "a"(uint16_t(0x2500 | vector)), "r"(segment), "d"(offset)
                 : "memory");
}

void SetVector(uint8_t vector, const uint16_t (&saved)[2]) {
    SetVector(vector, saved[1], saved[0]);
}

void SetOwnVector(uint8_t vector, void (*handler)()) {
    uint16_t segment;
    asm("movw %%cs, %w0" : "=r"(segment));
    SetVector(vector, segment, dos::NearOffset(reinterpret_cast<const void*>(handler)));
}

uint16_t SavedDosBreakVector[2];

}  // namespace

namespace dos {

uint16_t DosFailure(uint16_t error) {
    if (error == kFailOnCriticalError && DosCriticalErrorCode <= kLastCriticalErrorCode)
        return uint16_t(kFirstCriticalError + DosCriticalErrorCode);
    return error;
}

// DOS puts int 24h back from the PSP when the process ends, but not int 0: DosExit does.
void CriticalErrorHandlerInstall() {
    SetOwnVector(kCriticalErrorVector, DosCriticalErrorInterrupt);
    GetVector(kDivideVector, DosSavedDivideVector);
    SetOwnVector(kDivideVector, DosDivideErrorInterrupt);
}

void InterruptVectorsRestore() {
    BreakVectorsRestore();
    SetVector(kDivideVector, DosSavedDivideVector);
}

void BreakVectorsRestore() {
    if (!DosBreakTaken) return;
    SetVector(kBreakVector, DosSavedBreakVector);
    SetVector(kDosBreakVector, SavedDosBreakVector);
    DosBreakTaken = 0;
}

}  // namespace dos

// DOS itself turns Ctrl+C, and Ctrl+Break when its own int 1Bh handler is bypassed, into int 23h,
// whose default ends the process at once, with int 1Bh still pointing into the freed program.
// While the break handling is installed, int 23h only notes a break as well.
void BreakHandlerInstall() {
    if (DosBreakTaken) return;
    GetVector(kBreakVector, DosSavedBreakVector);
    GetVector(kDosBreakVector, SavedDosBreakVector);
    DosBreakTaken = 1;
    SetOwnVector(kBreakVector, DosBreakInterrupt);
    SetOwnVector(kDosBreakVector, DosBreakInterrupt);
}

void BreakHandlerRemove() { dos::BreakVectorsRestore(); }

bool BreakFlagTake() {
    if (!DosBreakSeen) return false;
    DosBreakSeen = 0;
    return true;
}
