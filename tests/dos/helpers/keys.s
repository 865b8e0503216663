# KEYS.COM word...: puts keystrokes into the BIOS keyboard buffer (int 16h AH=05h) so that the
# next program finds them waiting. Each word is up to four hex digits: scan code high byte,
# character code low byte (1C0D Enter, 3B00 F1, 0000 the empty key of Ctrl+Break).
# "/F" first empties the buffer (KEYS /F alone just empties it).
# Exit code 0, 1 when the buffer is full, 2 on a malformed word.
.code16
.text
.globl _start
_start:
    cld
    mov $0x81, %si
next:
    call skip_blanks
    cmpb $13, (%si)
    je done
    cmpb $'/', (%si)
    jne 1f
    movb 1(%si), %al
    or $0x20, %al
    cmp $'f', %al
    jne bad
    add $2, %si
    push %es
    mov $0x40, %ax
    mov %ax, %es
    cli
    mov %es:0x1A, %ax
    mov %ax, %es:0x1C
    sti
    pop %es
    jmp next
1:  call parse_hex
    jc bad
    movb (%si), %bl          # the word must end at a blank or the end of the line
    cmp $' ', %bl
    je 2f
    cmp $9, %bl
    je 2f
    cmp $13, %bl
    jne bad
2:  mov %ax, %cx
    mov $0x05, %ah
    int $0x16
    test %al, %al
    jz next
    mov $1, %al
    jmp exit_with
bad:
    mov $2, %al
    jmp exit_with
done:
    xor %al, %al
    jmp exit_with

.include "common.s"
