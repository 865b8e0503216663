// Start-up of a DOS program in the tiny model (code, data, heap and stack in one 64 KiB
// segment): segment registers, stack, .bss, FPU, static constructors, ProgramMain, DosExit.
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
// Both programs compute with doubles, so they need the FPU of a 387 or a 486DX; without one
// (FNSTSW then leaves AX as it was) the program says so and ends with exit code 1 rather than
// run instructions that nothing executes. The FPU rounds to 53 bits, so that doubles give the
// same results as on the host, whose doubles never carry 64-bit mantissas.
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
    movw $0x5A5A, %ax
    fninit
    fnstsw %ax
    testb %al, %al
    jnz 1f
    fldcw DosFpuControl
    jmp DosStart
1:  movw $DosNoFpuMessage, %dx
    movb $0x09, %ah
    int $0x21
    movw $0x4C01, %ax
    int $0x21

    .section .rodata.DosFpuControl,"a",@progbits
DosFpuControl:
    .word 0x027F        # all exceptions masked, 53-bit precision, round to nearest
DosNoFpuMessage:
    .ascii "This program needs a maths coprocessor (387 or 486DX).\r\n$"
)");

void DosStart() {
    dos::CriticalErrorHandlerInstall();
    for (auto* constructor = __init_array_start; constructor != __init_array_end; ++constructor)
        (*constructor)();
    DosExit(uint8_t(ProgramMain()));
}
