# BRKAT.COM: a resident Ctrl+Break at a known moment. It counts the int 21h calls with a given
# AH and, before passing the n-th one on to DOS, does what the BIOS keyboard handler does for
# Ctrl+Break: empties the keyboard buffer, sets bit 7 of 0040:0071, calls int 1Bh and puts the
# empty key 0000h into the buffer.
#   BRKAT fn n    install (fn: the AH value in hex, n: decimal), or re-arm the resident copy
#   BRKAT /U      unhook, free the resident copy, print "CALLS=n" (calls of fn seen)
.code16
.text
.globl _start
_start:
    jmp main

old21:    .word 0, 0
config:
calls:    .word 0
function: .byte 0
target:   .word 0
config_end:

handler:
    cmp $0xE642, %ax          # "are you there?": answers AX=4252h, ES = resident segment
    jne 1f
    cmp $0x4836, %bx
    jne 1f
    mov $0x4252, %ax
    push %cs
    pop %es
    iret
1:  cmp %cs:function, %ah
    jne 2f
    incw %cs:calls
    push %ax
    mov %cs:calls, %ax
    cmp %cs:target, %ax
    pop %ax
    jne 2f
    push %ax
    push %cx
    push %es
    mov $0x40, %cx
    mov %cx, %es
    cli
    mov %es:0x1A, %cx
    mov %cx, %es:0x1C
    orb $0x80, %es:0x71
    sti
    int $0x1B
    mov $0x05, %ah
    xor %cx, %cx
    int $0x16
    pop %es
    pop %cx
    pop %ax
2:  ljmpw *%cs:old21

resident_end:

.include "resident.s"

main:
    cld
    mov $0x81, %si
    call skip_blanks
    cmpb $'/', (%si)
    je remove_option
    call parse_hex
    jc usage
    mov %al, function
    call skip_blanks
    call parse_decimal
    jc usage
    mov %ax, target
    mov $0xE642, %ax
    mov $0x4836, %bx
    int $0x21
    cmp $0x4252, %ax
    jne install
    mov $config, %si           # resident already: re-armed, counting from 0
    mov %si, %di
    mov $(config_end - config), %cx
    rep movsb
    xor %al, %al
    jmp exit_with

remove_option:
    movb 1(%si), %al
    or $0x20, %al
    cmp $'u', %al
    jne usage
    mov $0xE642, %ax
    mov $0x4836, %bx
    int $0x21
    cmp $0x4252, %ax
    jne usage
    unhook_and_report 0x21, old21, calls, calls_text, calls_end

install:
    mov $0x21, %al
    mov $handler, %dx
    mov $old21, %di
    call hook_vector
    mov $resident_end, %dx
    jmp stay_resident

usage:
    mov $usage_text, %dx
    mov $(usage_end - usage_text), %cx
    call write_stdout
    mov $2, %al
    jmp exit_with

.include "common.s"

calls_text: .ascii "CALLS=00000\r\n"
calls_end:
usage_text: .ascii "BRKAT fn n   or   BRKAT /U\r\n"
usage_end:
