# VECTORS.COM FILE: writes the int 0, int 1Bh and int 23h vectors, as read from the vector
# table, to FILE: one line "00=ssss:oooo 1B=ssss:oooo 23=ssss:oooo". It hooks nothing itself,
# so it shows what the program before it left behind. Exit code 0, 1 on failure.
.code16
.text
.globl _start
_start:
    cld
    mov $0x81, %si              # the file name: the command tail up to a blank or CR
1:  cmpb $' ', (%si)
    jne 2f
    inc %si
    jmp 1b
2:  mov %si, %dx
3:  cmpb $' ', (%si)
    jbe 4f
    inc %si
    jmp 3b
4:  movb $0, (%si)
    mov $line, %di
    xor %ax, %ax
    mov %ax, %es
    mov $vectors, %si
5:  lodsb                       # the vector number, 0FFh ends the list
    cmp $0xFF, %al
    je 7f
    mov %al, %bl
    call put_hex2
    movb $'=', %al
    call put_char
    xor %bh, %bh
    shl $2, %bx
    mov %es:2(%bx), %ax
    call put_hex4
    movb $':', %al
    call put_char
    mov %es:(%bx), %ax
    call put_hex4
    movb $' ', %al
    call put_char
    jmp 5b
7:  dec %di                     # the last blank becomes CR LF
    movw $0x0A0D, (%di)
    add $2, %di
    push %ds
    pop %es
    mov $0x3C00, %ax
    xor %cx, %cx
    int $0x21
    jc fail
    mov %ax, %bx
    mov %di, %cx
    sub $line, %cx
    mov $line, %dx
    mov $0x40, %ah
    int $0x21
    jc fail
    mov $0x3E, %ah
    int $0x21
    mov $0x4C00, %ax
    int $0x21
fail:
    mov $0x4C01, %ax
    int $0x21

# put_hex4: AX as four hex digits at DI; put_hex2: AL as two; put_char: AL.
put_hex4:
    push %ax
    mov %ah, %al
    call put_hex2
    pop %ax
put_hex2:
    push %ax
    shr $4, %al
    call put_digit
    pop %ax
put_digit:
    and $0x0F, %al
    add $'0', %al
    cmp $'9', %al
    jbe put_char
    add $('A' - '9' - 1), %al
put_char:
    movb %al, %ds:(%di)
    inc %di
    ret

vectors: .byte 0x00, 0x1B, 0x23, 0xFF
line:
