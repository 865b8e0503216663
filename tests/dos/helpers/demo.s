# DEMO.COM: a small program with known results, for testing the helpers and the runner in
# DOSBox without the real programs.
#   DEMO G     mode 13h; frame n (n = 1, 2, ...): wait for a retrace, pixel n-1 := n mod 256,
#              DAC entry n mod 256 := (n mod 64, n / 64 mod 64, 21); then poll int 16h AH=01h.
#              A key: mode 3, exit 0. Ctrl+Break (its own int 1Bh hook): stays in mode 13h,
#              exit 255. The int 1Bh vector is restored either way.
#   DEMO T     "Hi" in attribute 1Eh at row 2, column 3 of B800h, cursor to row 4, column 7;
#              exit 3
#   DEMO M     mode 7, "Mo" in attribute 07h at B000h:0, cursor to row 1, column 2; exit 0
#   DEMO 3     mode 3; exit 0
#   DEMO V hh  video mode hh (hexadecimal) by int 10h AH=00h; exit 0
#   DEMO E n   exit n
#   DEMO K     exit code: the low byte of the BIOS tick count (0040:006C)
#   DEMO B     with its own int 1Bh hook, calls int 21h AH=30h five times; exit code: the number
#              of the call after which the break flag was found set, 0 if never
.code16
.text
.globl _start
_start:
    cld
    mov $0x81, %si
    call skip_blanks
    lodsb
    or $0x20, %al
    cmp $'g', %al
    je graphics
    cmp $'t', %al
    je text
    cmp $'m', %al
    je mono
    cmp $'3', %al
    je colour
    cmp $'v', %al
    je video_mode
    cmp $'e', %al
    je code
    cmp $'b', %al
    je breaks
    cmp $'k', %al
    je ticks
    mov $2, %al
    jmp exit_with

code:
    call skip_blanks
    call parse_decimal
    jmp exit_with

ticks:
    mov $0x40, %ax
    mov %ax, %es
    movb %es:0x6C, %al
    jmp exit_with

colour:
    mov $0x0003, %ax
    int $0x10
    xor %al, %al
    jmp exit_with

video_mode:
    call skip_blanks
    call parse_hex
    mov $2, %ah
    jc 1f
    xor %ah, %ah
    int $0x10
    xor %al, %al
    jmp exit_with
1:  mov %ah, %al
    jmp exit_with

text:
    mov $0xB800, %ax
    mov %ax, %es
    movw $0x1E48, %es:(2 * 160 + 3 * 2)
    movw $0x1E69, %es:(2 * 160 + 3 * 2 + 2)
    mov $0x02, %ah
    xor %bh, %bh
    mov $0x0407, %dx
    int $0x10
    mov $3, %al
    jmp exit_with

mono:
    mov $0x0007, %ax
    int $0x10
    mov $0xB000, %ax
    mov %ax, %es
    movw $0x074D, %es:0
    movw $0x076F, %es:2
    mov $0x02, %ah
    xor %bh, %bh
    mov $0x0102, %dx
    int $0x10
    xor %al, %al
    jmp exit_with

graphics:
    call hook_break
    mov $0x0013, %ax
    int $0x10
    mov $0xA000, %ax
    mov %ax, %es
    xor %bx, %bx
frame:
    mov $0x3DA, %dx
1:  in %dx, %al
    test $8, %al
    jnz 1b
2:  in %dx, %al
    test $8, %al
    jz 2b
    inc %bx
    movb %bl, %es:-1(%bx)
    mov $0x3C8, %dx
    mov %bl, %al
    out %al, %dx
    inc %dx
    and $63, %al
    out %al, %dx
    mov %bx, %ax
    shr $6, %ax
    and $63, %al
    out %al, %dx
    mov $21, %al
    out %al, %dx
    mov $0x01, %ah
    int $0x16
    jz frame
    xor %ah, %ah
    int $0x16
    mov $255, %bl
    cmpb $0, break_flag
    jne 3f
    mov $0x0003, %ax
    int $0x10
    xor %bl, %bl
3:
unhook_exit:
    push %ds
    lds old1b, %dx
    mov $0x251B, %ax
    int $0x21
    pop %ds
    mov %bl, %al
    jmp exit_with

breaks:
    call hook_break
    mov $1, %cl
1:  mov $0x30, %ah
    push %cx
    int $0x21
    pop %cx
    cmpb $0, break_flag
    jne 2f
    inc %cl
    cmp $6, %cl
    jne 1b
    xor %cl, %cl
2:  mov %cl, %bl
    jmp unhook_exit

on_break:
    movb $1, %cs:break_flag
    iret

hook_break:
    mov $0x1B, %al
    mov $on_break, %dx
    mov $old1b, %di
    jmp hook_vector

.include "common.s"
.include "resident.s"

old1b:      .word 0, 0
break_flag: .byte 0
