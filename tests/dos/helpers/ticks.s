# TICKS.COM: holds the BIOS tick count (0040:006C, clock ticks since midnight) at a given value
# for a while, so that a program that reads the time of day gets a known one.
#   TICKS t n    t: the tick count in hex, n: for how many timer interrupts (decimal) to put it
#                back after the BIOS has counted; the count then runs on from t. Installs itself
#                on int 08h, or re-arms the resident copy.
#   TICKS /U     unhook and free the resident copy
.code16
.text
.globl _start
_start:
    jmp main

signature: .ascii "H6TK"
old08:     .word 0, 0
config:
ticks:     .long 0
left:      .word 0
config_end:

handler:
    pushf
    lcallw *%cs:old08
    cmpw $0, %cs:left
    je 1f
    decw %cs:left
    push %ds
    push %eax
    mov $0x40, %ax
    mov %ax, %ds
    mov %cs:ticks, %eax
    mov %eax, 0x6C
    pop %eax
    pop %ds
1:  iret

resident_end:

main:
    cld
    mov $0x81, %si
    call skip_blanks
    cmpb $'/', (%si)
    je remove_option
    mov $9, %cx               # up to eight hex digits: a ninth is an error
    call parse_hex_digits
    jc usage
    cmp $8, %cx
    ja usage
    mov %eax, ticks
    call skip_blanks
    call parse_decimal
    jc usage
    mov %ax, left
    call find_resident
    jc install
    mov $config, %si           # resident already: re-armed
    mov %si, %di
    mov $(config_end - config), %cx
    cli
    rep movsb
    call set_now
    sti
    xor %al, %al
    jmp exit_with

# set_now: the tick count := ticks, at once (interrupts off by the caller).
set_now:
    push %es
    mov $0x40, %ax
    mov %ax, %es
    mov ticks, %eax
    mov %eax, %es:0x6C
    pop %es
    ret

# find_resident: CF clear and ES = the resident copy when int 08h leads to it.
find_resident:
    mov $0x3508, %ax
    int $0x21
    cmp $handler, %bx
    jne 1f
    mov %es:signature, %eax
    cmp signature, %eax
    jne 1f
    clc
    ret
1:  stc
    ret

remove_option:
    movb 1(%si), %al
    or $0x20, %al
    cmp $'u', %al
    jne usage
    call find_resident
    jc usage
    mov $0x08, %al
    mov $old08, %di
    call unhook_vector
    xor %al, %al
    jmp exit_with

install:
    cli
    mov $0x08, %al
    mov $handler, %dx
    mov $old08, %di
    call hook_vector
    call set_now
    sti
    mov $resident_end, %dx
    jmp stay_resident

usage:
    mov $usage_text, %dx
    mov $(usage_end - usage_text), %cx
    call write_stdout
    mov $2, %al
    jmp exit_with

.include "common.s"
.include "resident.s"

usage_text: .ascii "TICKS hex-ticks interrupts   or   TICKS /U\r\n"
usage_end:
