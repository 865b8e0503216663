# LIMIT.COM N PROGRAM [ARGS]: runs PROGRAM (a full name with extension) with only about N
# paragraphs of free memory: it takes all of the largest free block except N paragraphs, runs the
# program with int 21h AX=4B00h, gives the memory back and ends with the program's exit code.
# DOS takes the program's environment copy out of the N paragraphs too. Exit code 254 when the
# program cannot be started, 253 on a malformed command line.
.code16
.text
.globl _start
_start:
    cld
    mov $stack_top, %sp
    mov $0x4A, %ah               # keep only this program (ES = PSP)
    mov $((end - _start + 0x100 + 15) / 16), %bx
    int $0x21
    jc bad
    mov $0x81, %si
    call skip_blanks
    call parse_decimal
    jc bad
    mov %ax, keep
    call skip_blanks
    mov $program, %di
    call copy_word
    jc bad
    # the rest of the line is the program's command tail: count, the bytes, CR
    mov $tail + 1, %di
    xor %cx, %cx
1:  lodsb
    stosb
    cmp $13, %al
    je 2f
    inc %cx
    jmp 1b
2:  mov %cl, tail
    # take all but N paragraphs of the largest block (its MCB costs one paragraph more)
    mov $0x48, %ah
    mov $0xFFFF, %bx
    int $0x21
    sub keep, %bx
    jbe 3f
    dec %bx
    jz 3f
    mov $0x48, %ah
    int $0x21
    jc 3f
    mov %ax, taken
3:  mov %cs, %ax
    mov %ax, params + 4
    mov %ax, params + 8
    mov %ax, params + 12
    mov $0x4B00, %ax
    mov $program, %dx
    mov $params, %bx
    push %cs
    pop %es
    int $0x21
    push %cs
    pop %ds
    push %cs
    pop %es
    cli
    push %cs
    pop %ss
    mov $stack_top, %sp
    sti
    mov $254, %bl
    jc 4f
    mov $0x4D, %ah
    int $0x21
    mov %al, %bl
4:  mov taken, %ax
    test %ax, %ax
    jz 5f
    mov %ax, %es
    mov $0x49, %ah
    int $0x21
5:  mov %bl, %al
    jmp exit_with
bad:
    mov $253, %al
    jmp exit_with

.include "common.s"

keep:    .word 0
taken:   .word 0
params:  .word 0               # environment: a copy of ours
         .word tail, 0
         .word fcb, 0
         .word fcb, 0
fcb:     .fill 16, 1, 0
program: .fill 128, 1, 0
tail:    .fill 130, 1, 0
stack:   .fill 256, 1, 0
stack_top:
end:
