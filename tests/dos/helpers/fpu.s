# FPU.COM: writes "FPU=1" when a maths coprocessor answers, "FPU=0" when none does, then CR LF.
# FNINIT and FNSTSW need no coprocessor to be there: without one the status word is never
# stored and AX keeps the 5A5Ah put into it.
.code16
.text
.globl _start
_start:
    mov $0x5A5A, %ax
    fninit
    fnstsw %ax
    test %al, %al
    jnz 1f
    movb $'1', answer
1:  mov $line, %dx
    mov $(line_end - line), %cx
    call write_stdout
    xor %al, %al
    jmp exit_with

.include "common.s"

line:   .ascii "FPU="
answer: .ascii "0\r\n"
line_end:
