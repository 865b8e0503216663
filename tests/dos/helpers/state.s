# STATE.COM FILE TAG: appends one line about the machine to FILE, for comparing the machine before
# and after a program: "TAG M=vv V08=ssss:oooo ... F=pppp K=n" with the video mode (int 10h
# AH=0Fh), the vectors a program may hook, the largest free memory block in paragraphs (int 21h
# AH=48h, measured with this program shrunk to 2 KiB) and the keystrokes waiting in the BIOS
# buffer. All numbers hexadecimal. Exit code 0, 1 on failure.
.code16
.text
.globl _start
_start:
    cld
    mov $0x800, %sp          # the stack moves into the 2 KiB that the program keeps
    mov $0x4A, %ah
    mov $0x80, %bx
    int $0x21                # ES = PSP here
    jc fail
    mov $0x81, %si
    call skip_blanks
    mov $name, %di
    call copy_word
    jc fail
    call skip_blanks
    mov $line, %di
    call copy_word           # the tag (may be empty)

    mov $msg_mode, %si
    call put_text
    mov $0x0F, %ah
    push %di
    int $0x10
    pop %di
    call put_hex2

    mov $vectors, %bx
1:  cmpb $0xFF, (%bx)
    je 2f
    mov $msg_v, %si
    call put_text
    movb (%bx), %al
    call put_hex2
    movb $'=', (%di)
    inc %di
    push %bx
    push %es
    mov $0x35, %ah
    int $0x21
    mov %es, %ax
    mov %bx, %dx
    pop %es
    pop %bx
    call put_hex4
    movb $':', (%di)
    inc %di
    mov %dx, %ax
    call put_hex4
    inc %bx
    jmp 1b

2:  mov $msg_free, %si
    call put_text
    mov $0x48, %ah
    mov $0xFFFF, %bx
    int $0x21
    mov %bx, %ax
    call put_hex4

    mov $msg_keys, %si
    call put_text
    push %es
    mov $0x40, %bx
    mov %bx, %es
    mov %es:0x1C, %ax
    sub %es:0x1A, %ax        # tail - head, wrapped inside the buffer
    jns 5f
    add %es:0x82, %ax        # buffer end - buffer start
    sub %es:0x80, %ax
5:  pop %es
    shr $1, %ax
    call put_hex2
    movb $13, (%di)
    movb $10, 1(%di)
    add $2, %di

    # append the line
    mov $0x3D01, %ax
    mov $name, %dx
    int $0x21
    jnc 6f
    mov $0x3C, %ah
    xor %cx, %cx
    int $0x21
    jc fail
6:  mov %ax, %bx
    mov $0x4202, %ax
    xor %cx, %cx
    xor %dx, %dx
    int $0x21
    jc fail
    mov %di, %cx
    sub $line, %cx
    mov $line, %dx
    mov $0x40, %ah
    int $0x21
    jc fail
    mov $0x3E, %ah
    int $0x21
    xor %al, %al
    jmp exit_with
fail:
    mov $1, %al
    jmp exit_with

# put_text: copies the NUL-ended text at SI to DI.
put_text:
    lodsb
    test %al, %al
    jz 1f
    stosb
    jmp put_text
1:  ret

.include "common.s"

vectors:  .byte 0x08, 0x09, 0x10, 0x16, 0x1B, 0x1C, 0x21, 0x23, 0x24, 0xFF
msg_mode: .asciz " M="
msg_v:    .asciz " V"
msg_free: .asciz " F="
msg_keys: .asciz " K="
name: .fill 128, 1, 0
line: .fill 256, 1, 0
