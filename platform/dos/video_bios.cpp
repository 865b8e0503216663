// The video BIOS, int 10h, page 0.
//
// AH=00h AL = mode                       AH=01h CH, CL = cursor start and end line
// AH=02h DH = row, DL = column           AH=03h -> CH, CL shape, DH row, DL column
// AH=09h AL = char, BL = attr, CX count  AH=0Eh AL = char, BL = colour (graphics modes)
// AH=0Fh -> AL mode, AH columns, BH page AX=1A00h -> AL = 1Ah when supported
// AX=1130h BH = font -> ES:BP = the font, CX = bytes per character, DL = rows - 1
//
// Some BIOSes change BP (and a few SI and DI on a mode set); BP is saved in the assembly, because
// the compiler may keep a value in it. Many also return with AX or BX changed where no result is
// documented (AL after a mode set, for one), so every register a call is given is an output too.
#include "dos_internal.h"

BiosVideoMode BiosGetVideoMode() {
    uint16_t ax = 0x0F00, bx;
    asm volatile("pushw %%bp\n\tint $0x10\n\tpopw %%bp" : "+a"(ax), "=b"(bx));
    return BiosVideoMode{uint8_t(ax), uint8_t(ax >> 8), uint8_t(bx >> 8)};
}

void BiosSetVideoMode(uint8_t mode) {
    uint16_t ax = mode;
    asm volatile("pushw %%bp\n\tint $0x10\n\tpopw %%bp"
                 : "+a"(ax)
                 :
                 : "bx", "cx", "dx", "si", "di", "memory");
}

void BiosSetCursorShape(uint8_t start_line, uint8_t end_line) {
    uint16_t ax = 0x0100, cx = uint16_t((start_line << 8) | end_line);
    asm volatile("pushw %%bp\n\tint $0x10\n\tpopw %%bp" : "+a"(ax), "+c"(cx));
}

BiosCursor BiosGetCursor() {
    uint16_t ax = 0x0300, bx = 0, cx, dx;
    asm volatile("pushw %%bp\n\tint $0x10\n\tpopw %%bp"
                 : "=c"(cx), "=d"(dx), "+a"(ax), "+b"(bx));
    return BiosCursor{uint8_t(dx >> 8), uint8_t(dx), uint8_t(cx >> 8), uint8_t(cx)};
}

void BiosSetCursorPosition(uint8_t row, uint8_t column) {
    uint16_t ax = 0x0200, bx = 0, dx = uint16_t((row << 8) | column);
    asm volatile("pushw %%bp\n\tint $0x10\n\tpopw %%bp" : "+a"(ax), "+b"(bx), "+d"(dx));
}

void BiosWriteCharacterAttribute(uint8_t character, uint8_t attribute, uint16_t count) {
    uint16_t ax = uint16_t(0x0900 | character), bx = attribute;
    asm volatile("pushw %%bp\n\tint $0x10\n\tpopw %%bp"
                 : "+a"(ax), "+b"(bx), "+c"(count)
                 :
                 : "memory");
}

void BiosTeletype(uint8_t character, uint8_t colour) {
    uint16_t ax = uint16_t(0x0E00 | character), bx = colour;
    asm volatile("pushw %%bp\n\tint $0x10\n\tpopw %%bp"
                 : "+a"(ax), "+b"(bx)
                 :
                 : "memory");
}

uint8_t BiosDisplayCombination() {
    uint16_t ax = 0x1A00;
    asm volatile("pushw %%bp\n\tint $0x10\n\tpopw %%bp" : "+a"(ax) : : "bx");
    return uint8_t(ax);
}

FarPtr BiosGetFontPointer(uint8_t font) {
    uint16_t segment, offset;
    // A BIOS may change AX and BX here too: both are outputs, so the compiler keeps nothing in them.
    uint16_t ax = 0x1130, bx = uint16_t(font << 8);
    asm volatile(
        "pushw %%bp\n\tpushw %%es\n\tint $0x10\n\t"
        "movw %%es, %w0\n\tmovw %%bp, %w1\n\tpopw %%es\n\tpopw %%bp"
        : "=d"(segment), "=c"(offset), "+a"(ax), "+b"(bx));
    return FarPtr{segment, offset};
}
