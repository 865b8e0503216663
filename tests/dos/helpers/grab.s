# GRAB.COM: a resident frame grabber on int 16h. It counts the calls of int 16h AH=01h (is a
# keystroke waiting?) and, on the calls whose numbers are listed, writes the mode-13h frame: the
# 64,000 bytes at A000h followed by the 768 DAC bytes (6-bit red, green, blue per entry, read
# through 3C7h/3C9h) to Fnnnnn.RAW in the directory that was current when GRAB was started.
#   GRAB [/K:n] [/B:n] n1 n2 ...   install, or give the resident copy a new list (count from 0)
#   /K:n  on call n (after its dump) put Enter into the BIOS buffer, so that this call sees a key
#   /B:n  on call n act as the BIOS does for Ctrl+Break: empty the buffer, int 1Bh, put key 0000h
#   GRAB /U                        unhook, free the resident copy, print "POLLS=n" (calls seen)
# The program calls int 16h from its own code, never from inside DOS, so the dump may use
# int 21h; it runs on the grabber's own stack with every register saved.
.code16
.text
.globl _start
_start:
    jmp main

old16:      .word 0, 0
saved_sp:   .word 0
saved_ss:   .word 0
# The configuration block: a new GRAB run copies it into the resident copy.
config:
polls:      .word 0
nframes:    .word 0
frames:     .fill 32, 2, 0
keyframe:   .word 0
breakframe: .word 0
path:       .fill 96, 1, 0
pathlen:    .word 0
config_end:
dac:        .fill 768, 1, 0
stack:      .fill 512, 1, 0
stack_top:

handler:
    cmp $0xE647, %ax          # "are you there?": answers AX=4752h, ES = resident segment
    jne 1f
    cmp $0x4836, %bx
    jne 1f
    mov $0x4752, %ax
    push %cs
    pop %es
    iret
1:  cmp $0x01, %ah
    jne chain
    incw %cs:polls
    mov %sp, %cs:saved_sp
    mov %ss, %cs:saved_ss
    push %cs
    pop %ss
    mov $stack_top, %sp
    pushal
    push %ds
    push %es
    push %cs
    pop %ds
    push %cs
    pop %es
    cld
    call act
    pop %es
    pop %ds
    popal
    cli
    mov %cs:saved_ss, %ss
    mov %cs:saved_sp, %sp
chain:
    ljmpw *%cs:old16

act:
    mov polls, %ax
    mov nframes, %cx
    mov $frames, %si
    jcxz 2f
1:  cmp (%si), %ax
    je 3f
    add $2, %si
    loop 1b
    jmp 2f
3:  call dump
2:  mov polls, %ax
    cmp keyframe, %ax
    jne 4f
    mov $0x05, %ah
    mov $0x1C0D, %cx
    pushf
    lcallw *old16
4:  mov polls, %ax
    cmp breakframe, %ax
    jne 5f
    push %es
    mov $0x40, %ax
    mov %ax, %es
    cli
    mov %es:0x1A, %ax
    mov %ax, %es:0x1C
    orb $0x80, %es:0x71
    sti
    pop %es
    int $0x1B
    mov $0x05, %ah
    xor %cx, %cx
    pushf
    lcallw *old16
5:  ret

dump:
    mov $path, %di
    add pathlen, %di
    movb $'F', (%di)
    inc %di
    mov polls, %ax
    call put_decimal5
    movl $0x5741522E, (%di)   # ".RAW"
    movb $0, 4(%di)
    mov $0x3C, %ah
    xor %cx, %cx
    mov $path, %dx
    int $0x21
    jc 9f
    mov %ax, %bx
    push %ds
    mov $0xA000, %ax
    mov %ax, %ds
    xor %dx, %dx
    mov $64000, %cx
    mov $0x40, %ah
    int $0x21
    pop %ds
    # The program writes the DAC through 3C8h: its write index is put back after the read.
    mov $0x3C8, %dx
    in %dx, %al
    push %ax
    mov $0x3C7, %dx
    xor %al, %al
    out %al, %dx
    mov $0x3C9, %dx
    mov $dac, %di
    mov $768, %cx
6:  in %dx, %al
    stosb
    loop 6b
    pop %ax
    mov $0x3C8, %dx
    out %al, %dx
    mov $dac, %dx
    mov $768, %cx
    mov $0x40, %ah
    int $0x21
    mov $0x3E, %ah
    int $0x21
9:  ret

.include "common.s"
resident_end:

.include "resident.s"

main:
    cld
    mov $0x81, %si
parse:
    call skip_blanks
    lodsb
    cmp $13, %al
    je parsed
    cmp $'/', %al
    je option
    dec %si
    call parse_decimal
    jc usage
    mov nframes, %bx
    cmp $32, %bx
    jae usage
    shl $1, %bx
    mov %ax, frames(%bx)
    incw nframes
    jmp parse
option:
    lodsb
    or $0x20, %al
    cmp $'u', %al
    jne 1f
    movb $1, uninstall
    jmp parse
1:  mov $keyframe, %bx
    cmp $'k', %al
    je 2f
    mov $breakframe, %bx
    cmp $'b', %al
    jne usage
2:  cmpb $':', (%si)
    jne 3f
    inc %si
3:  call parse_decimal
    jc usage
    mov %ax, (%bx)
    jmp parse

parsed:
    # the directory for the dumps: drive, ":\", current directory, "\"
    mov $0x19, %ah
    int $0x21
    add $'A', %al
    mov $path, %di
    movb %al, (%di)
    movw $0x5C3A, 1(%di)      # ":\"
    lea 3(%di), %si
    mov $0x47, %ah
    xor %dl, %dl
    int $0x21
    jc usage
    mov $path, %di
4:  cmpb $0, (%di)
    je 5f
    inc %di
    jmp 4b
5:  cmpb $'\\', -1(%di)
    je 6f
    movb $'\\', (%di)
    inc %di
6:  sub $path, %di
    mov %di, pathlen

    mov $0xE647, %ax
    mov $0x4836, %bx
    int $0x16
    cmp $0x4752, %ax
    jne not_resident
    cmpb $0, uninstall
    jne remove
    # resident already: it takes the new configuration and counts from 0 again
    mov $config, %si
    mov %si, %di
    mov $(config_end - config), %cx
    rep movsb
    xor %al, %al
    jmp exit_with

remove:
    unhook_and_report 0x16, old16, polls, polls_text, polls_end

not_resident:
    cmpb $0, uninstall
    jne usage
    mov $0x16, %al
    mov $handler, %dx
    mov $old16, %di
    call hook_vector
    mov $resident_end, %dx
    jmp stay_resident

usage:
    mov $usage_text, %dx
    mov $(usage_end - usage_text), %cx
    call write_stdout
    mov $2, %al
    jmp exit_with

uninstall:  .byte 0
polls_text: .ascii "POLLS=00000\r\n"
polls_end:
usage_text: .ascii "GRAB [/K:n] [/B:n] frame...   or   GRAB /U\r\n"
usage_end:
