# Routines shared by the DOS helper programs (included into each .COM; real mode, DS = CS).

# skip_blanks: advances SI over spaces and tabs of the command tail.
skip_blanks:
    cmpb $' ', (%si)
    je 1f
    cmpb $9, (%si)
    jne 2f
1:  inc %si
    jmp skip_blanks
2:  ret

# parse_decimal: reads decimal digits at SI into AX (modulo 65536); CF set when there are none.
parse_decimal:
    push %bx
    push %cx
    push %dx
    xor %ax, %ax
    xor %cx, %cx
1:  movb (%si), %bl
    sub $'0', %bl
    cmp $9, %bl
    ja 2f
    mov $10, %dx
    mul %dx
    xor %bh, %bh
    add %bx, %ax
    inc %si
    inc %cx
    jmp 1b
2:  cmp $1, %cx          # CF = (no digit)
    pop %dx
    pop %cx
    pop %bx
    ret

# parse_hex: reads up to four hexadecimal digits at SI into AX; CF set when there are none.
# parse_hex_digits: the same for up to CX digits, into EAX (the last eight of them).
# Both leave in CX how many digits they read.
parse_hex:
    mov $4, %cx
parse_hex_digits:
    push %bx
    push %dx
    xor %eax, %eax
    xor %dx, %dx
1:  cmp %cx, %dx
    je 3f
    movb (%si), %bl
    cmp $'0', %bl
    jb 3f
    cmp $'9', %bl
    jbe 2f
    or $0x20, %bl
    cmp $'a', %bl
    jb 3f
    cmp $'f', %bl
    ja 3f
    sub $('a' - 10 - '0'), %bl
2:  sub $'0', %bl
    shl $4, %eax
    or %bl, %al
    inc %si
    inc %dx
    jmp 1b
3:  mov %dx, %cx
    cmp $1, %cx
    pop %dx
    pop %bx
    ret

# copy_word: copies the blank-delimited word at SI (ends at blank, tab or CR) to DI as ASCIIZ;
# SI ends on the delimiter, DI on the NUL. CF set when the word is empty.
copy_word:
    push %cx
    xor %cx, %cx
1:  movb (%si), %al
    cmp $' ', %al
    je 2f
    cmp $9, %al
    je 2f
    cmp $13, %al
    je 2f
    movb %al, (%di)
    inc %si
    inc %di
    inc %cx
    jmp 1b
2:  movb $0, (%di)
    cmp $1, %cx
    pop %cx
    ret

# put_hex4 / put_hex2: writes AX (4 digits) or AL (2 digits) in upper-case hex at DI, DI moves on.
put_hex4:
    push %ax
    mov %ah, %al
    call put_hex2
    pop %ax
put_hex2:
    push %ax
    shr $4, %al
    call put_hex1
    pop %ax
put_hex1:
    push %ax
    and $0x0F, %al
    add $'0', %al
    cmp $'9', %al
    jbe 1f
    add $('A' - '9' - 1), %al
1:  movb %al, (%di)
    inc %di
    pop %ax
    ret

# put_decimal5: writes AX as five decimal digits with leading zeros at DI, DI moves on.
put_decimal5:
    push %ax
    push %bx
    push %cx
    push %dx
    add $5, %di
    mov %di, %bx
    mov $5, %cx
1:  dec %bx
    xor %dx, %dx
    push %cx
    mov $10, %cx
    div %cx
    pop %cx
    add $'0', %dl
    movb %dl, (%bx)
    loop 1b
    pop %dx
    pop %cx
    pop %bx
    pop %ax
    ret

# write_stdout: writes CX bytes at DX to standard output.
write_stdout:
    push %ax
    push %bx
    mov $1, %bx
    mov $0x40, %ah
    int $0x21
    pop %bx
    pop %ax
    ret

# exit_with: ends the program with exit code AL.
exit_with:
    mov $0x4C, %ah
    int $0x21
