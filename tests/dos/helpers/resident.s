# Routines with which the DOS helpers hook a vector, stay resident and take themselves out again
# (a resident helper includes them right after its resident part, so they cost no resident
# memory, and before its own code, which uses the macro).

# unhook_and_report vector, old, count, text, text_end: the end of a "/U" run. When the vector
# still leads to handler in the resident copy at ES, puts it back from the far pointer at old,
# frees the copy, writes text (up to text_end) with the copy's word at count in its five digits
# after "NAME=" (offset 6), and exits with 0. When something has hooked the vector after the
# copy, leaves everything in place and exits with 3.
.macro unhook_and_report vector, old, count, text, text_end
    mov $\vector, %al
    mov $handler, %dx
    call still_first
    jne 1f
    mov %es:\count, %ax
    push %ax
    mov $\vector, %al
    mov $\old, %di
    call unhook_vector
    mov $\text + 6, %di
    pop %ax
    call put_decimal5
    mov $\text, %dx
    mov $(\text_end - \text), %cx
    call write_stdout
    xor %al, %al
    jmp exit_with
1:  mov $3, %al
    jmp exit_with
.endm

# hook_vector: sets vector AL to CS:DX and keeps what it was as a far pointer at DI.
hook_vector:
    push %bx
    push %es
    push %ax
    mov $0x35, %ah
    int $0x21
    mov %bx, (%di)
    mov %es, 2(%di)
    pop %ax
    mov $0x25, %ah
    int $0x21
    pop %es
    pop %bx
    ret

# still_first: ZF set when vector AL still leads to ES:DX, that is, when nothing has hooked it
# after the resident copy at ES; ES is kept.
still_first:
    push %bx
    push %cx
    mov %es, %cx
    push %es
    mov $0x35, %ah
    int $0x21
    mov %es, %ax
    pop %es
    cmp %cx, %ax
    jne 1f
    cmp %dx, %bx
1:  pop %cx
    pop %bx
    ret

# unhook_vector: puts back vector AL from the far pointer at ES:DI and frees the resident copy
# at ES (its PSP).
unhook_vector:
    push %ds
    lds %es:(%di), %dx
    mov $0x25, %ah
    int $0x21
    pop %ds
    mov $0x49, %ah
    int $0x21
    ret

# stay_resident: frees the environment, which is not needed while resident, and ends keeping
# the program up to offset DX.
stay_resident:
    mov %cs:0x2C, %es
    mov $0x49, %ah
    int $0x21
    add $15, %dx
    shr $4, %dx
    mov $0x3100, %ax
    int $0x21
