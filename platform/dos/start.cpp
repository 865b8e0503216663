// Start-up of a DOS program in the tiny model (code, data, heap and stack in one 64 KiB
// segment): segment registers, stack, .bss, static constructors, ProgramMain, DosExit.
#include "dos_internal.h"

extern "C" {
// Placed by the linker script (platform/dos/tiny.ld).
extern void (*__init_array_start[])();
extern void (*__init_array_end[])();
[[noreturn]] __attribute__((used)) void DosStart();
}

// DOS enters an EXE with CS = SS = the load segment (the header's e_cs = e_ss = 0) and SP at the
// stack top, but with DS = ES = the PSP. The compiled code addresses data through DS, ES and SS
// alike with 32-bit offsets, so all three become the load segment and the high word of ESP is
// cleared. DOS does not zero memory past the image: .bss is cleared before any C++ runs.
//
// Both programs compute in integers alone, so any 386, a 386SX or 486SX without a coprocessor
// included, runs them: the build refuses an executable that holds an x87 instruction.
asm(R"(
    .section .text.start,"ax",@progbits
    .globl _start
_start:
    movw %cs, %ax
    movw %ax, %ds
    movw %ax, %es
    cli
    movw %ax, %ss
    movl $__stack_top, %esp
    sti
    cld
    movl $__bss_start, %edi
    movl $__bss_end, %ecx
    subl %edi, %ecx
    xorl %eax, %eax
    rep stosb
    jmp DosStart
)");

void DosStart() {
    dos::CriticalErrorHandlerInstall();
    for (auto* constructor = __init_array_start; constructor != __init_array_end; ++constructor)
        (*constructor)();
    DosExit(uint8_t(ProgramMain()));
}
