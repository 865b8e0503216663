# TEXTDUMP.COM FILE: writes the 4,000 bytes of text memory (B800h, or B000h when the BIOS data
# area says mode 7) and then the cursor column and row bytes of page 0 (0040:0050, 0040:0051)
# to FILE: 4,002 bytes, the same layout as the host's text dump. Exit code 0, 1 on failure.
.code16
.text
.globl _start
_start:
    cld
    mov $0x81, %si
    call skip_blanks
    mov $name, %di
    call copy_word
    jc fail
    mov $0x3C, %ah
    xor %cx, %cx
    mov $name, %dx
    int $0x21
    jc fail
    mov %ax, %bx
    mov $0x40, %ax
    mov %ax, %es
    mov $0xB800, %ax
    cmpb $7, %es:0x49
    jne 1f
    mov $0xB000, %ax
1:  push %ds
    mov %ax, %ds
    xor %dx, %dx
    mov $4000, %cx
    mov $0x40, %ah
    int $0x21
    pop %ds
    jc fail
    cmp $4000, %ax
    jne fail
    push %ds
    mov $0x40, %ax
    mov %ax, %ds
    mov $0x50, %dx
    mov $2, %cx
    mov $0x40, %ah
    int $0x21
    pop %ds
    jc fail
    cmp $2, %ax
    jne fail
    mov $0x3E, %ah
    int $0x21
    jc fail
    xor %al, %al
    jmp exit_with
fail:
    mov $1, %al
    jmp exit_with

.include "common.s"

name: .fill 128, 1, 0
