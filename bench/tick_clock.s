# TICKCLK.COM: writes the BIOS tick count (int 1Ah AH=00h, clock ticks since midnight, 18.2 a
# second) to standard output as "TICKS=hhhhhhhh", CR LF. Run before and after a program in one
# batch, it times the program in the emulated machine's own clock.
.code16
.text
.globl _start
_start:
    cld
    xor %ah, %ah
    int $0x1A              # CX:DX = ticks since midnight
    mov $digits, %di
    mov %cx, %ax
    call put_hex4
    mov %dx, %ax
    call put_hex4
    mov $line, %dx
    mov $(line_end - line), %cx
    call write_stdout
    xor %al, %al
    jmp exit_with

.include "common.s"

line:   .ascii "TICKS="
digits: .ascii "00000000\r\n"
line_end:
