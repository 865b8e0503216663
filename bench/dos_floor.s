# FLOOR.COM: the floor of the DOS benchmark. Reads the file named on its command line in 4 KiB
# blocks and counts its CR bytes with repne scasb, nothing more, the least any DOS line counter
# does; sentolar's emulated time is given as a ratio to it.
.code16
.text
.globl _start
_start:
    cld
    mov $0x81, %si          # the command tail: the file name after blanks, up to CR
    call skip_blanks
    mov %si, %dx
1:  cmpb $' ', (%si)
    jbe 2f
    inc %si
    jmp 1b
2:  movb $0, (%si)
    mov $0x3D00, %ax        # open for reading
    int $0x21
    jc failed
    mov %ax, %bx
    xor %bp, %bp            # lines, low word (the count is not shown; it only has to be made)
read_block:
    mov $0x3F00, %ax
    mov $4096, %cx
    mov $block, %dx
    int $0x21
    jc failed
    test %ax, %ax
    jz done
    mov %ax, %cx
    mov $block, %di
    mov $13, %al
3:  repne scasb
    jne read_block
    inc %bp
    test %cx, %cx
    jnz 3b
    jmp read_block
done:
    mov $0x3E00, %ax
    int $0x21
    xor %al, %al
    jmp exit_with
failed:
    mov $1, %al
    jmp exit_with

.include "common.s"

block: .skip 4096
