# RMETER.COM: a resident meter of frame times for the intro benchmark (bench/intro-cycles.py).
# It hooks int 16h and times every AH=01h call ("is a keystroke waiting?"), which the intro makes
# once per frame, with timer channel 2 as a free-running 1,193,182 Hz counter; on the last
# call it puts Enter into the BIOS buffer, so the intro ends there.
#   RMETER n        install; measure n calls (2 to 4000), then Enter
#   RMETER /R FILE  write the resident copy's results to FILE, unhook it and free it
# FILE: calls (word), n (word), BIOS ticks at the first and the last call (dword each), then
# n - 1 words: the counter's decrease from each call to the next (modulo 65536, so exact for
# gaps up to 54.9 ms). Exit code 0, 1 on failure.
#
# Timer ports: 43h control (B4h: channel 2, low then high byte, mode 2, binary; 80h: latch
# channel 2), 42h channel 2 count, 61h bit 0 channel 2 gate, bit 1 speaker data (kept off).
.code16
.text
.globl _start
_start:
    jmp main

old16:      .word 0, 0
results:
calls:      .word 0
limit:      .word 0
first_tick: .long 0
last_tick:  .long 0
last_count: .word 0
# The gaps follow the code, in memory the COM file does not occupy.

hook:
    cmp $0x5254, %ax            # "are you there?": AX=4D52h, ES = resident segment
    jne 1f
    cmp $0x4D45, %bx
    jne 1f
    mov $0x4D52, %ax
    push %cs
    pop %es
    iret
1:  cmp $0x01, %ah
    je measure
    cmp $0x11, %ah
    je measure
chain:
    ljmp *%cs:old16

measure:
    push %ax
    push %bx
    push %cx
    push %si
    push %ds
    push %cs
    pop %ds
    mov calls, %si
    cmp limit, %si
    jae done
    mov $0x80, %al              # latch channel 2, then read it low byte first
    out %al, $0x43
    in $0x42, %al
    mov %al, %bl
    in $0x42, %al
    mov %al, %bh
    test %si, %si
    jnz 2f
    call read_ticks
    mov %ax, first_tick
    mov %dx, first_tick+2
    jmp 3f
2:  mov last_count, %ax         # the counter runs down: the gap is last - now
    sub %bx, %ax
    shl $1, %si
    mov %ax, gaps-2(%si)
    shr $1, %si
3:  mov %bx, last_count
    inc %si
    mov %si, calls
    cmp limit, %si
    jne done
    call read_ticks
    mov %ax, last_tick
    mov %dx, last_tick+2
    mov $0x05, %ah              # Enter into the buffer, through the BIOS itself
    mov $0x1C0D, %cx
    pushf
    lcall *old16
done:
    pop %ds
    pop %si
    pop %cx
    pop %bx
    pop %ax
    jmp chain

# read_ticks: DX:AX = the BIOS tick count at 0040:006Ch.
read_ticks:
    push %es
    mov $0x40, %ax
    mov %ax, %es
    pushf
    cli
    mov %es:0x6C, %ax
    mov %es:0x6E, %dx
    popf
    pop %es
    ret

gaps:
resident_end = gaps + 2 * 4000

main:
    cld
    mov $0x81, %si
    call skip_blanks
    cmpb $'/', (%si)
    je report

    # Install: n calls, channel 2 counting, int 16h hooked, resident.
    call parse_decimal
    jc fail
    cmp $2, %ax
    jb fail
    cmp $4000, %ax
    ja fail
    mov %ax, limit
    mov $0xB4, %al
    out %al, $0x43
    xor %al, %al
    out %al, $0x42
    out %al, $0x42
    in $0x61, %al
    and $0xFC, %al
    or $0x01, %al
    out %al, $0x61
    mov $0x16, %al
    mov $hook, %dx
    mov $old16, %di
    call hook_vector
    mov $0x3100, %ax
    mov $(resident_end - _start + 0x100 + 15) / 16, %dx
    int $0x21

report:
    inc %si
    orb $0x20, (%si)
    cmpb $'r', (%si)
    jne fail
    inc %si
    call skip_blanks
    mov %si, %dx                # the name ends at the first blank or CR
6:  cmpb $' ', (%si)
    jbe 7f
    inc %si
    jmp 6b
7:  movb $0, (%si)
    mov $0x5254, %ax
    mov $0x4D45, %bx
    int $0x16
    cmp $0x4D52, %ax
    jne fail
    mov $0x3C00, %ax            # create FILE (name in our DS:DX)
    xor %cx, %cx
    int $0x21
    jc fail
    mov %ax, %bx
    push %ds                    # the 12 bytes of counts, then limit - 1 gaps
    push %es
    pop %ds
    mov $12, %cx
    mov $results, %dx
    mov $0x40, %ah
    int $0x21
    jc 7f
    mov limit, %cx
    dec %cx
    shl $1, %cx
    mov $gaps, %dx
    mov $0x40, %ah
    int $0x21
7:  pop %ds
    jc fail
    mov $0x3E, %ah
    int $0x21
    mov $0x16, %al              # give int 16h back, then the resident copy's memory
    mov $old16, %di
    call unhook_vector
    mov $0x4C00, %ax
    int $0x21
fail:
    mov $0x4C01, %ax
    int $0x21

# shared with the DOS test helpers (tests/dos/helpers/)
.include "common.s"
.include "resident.s"
