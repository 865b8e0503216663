// The video BIOS, int 10h, page 0.
//
// AH=00h AL = mode                       AH=01h CH, CL = cursor start and end line
// AH=02h DH = row, DL = column           AH=03h -> CH, CL shape, DH row, DL column
// AH=09h AL = char, BL = attr, CX count  AH=0Eh AL = char, BL = colour (graphics modes)
// AH=0Fh -> AL mode, AH columns, BH page AX=1A00h -> AL = 1Ah when supported
// AX=1130h BH = font -> ES:BP = the font, CX = bytes per character, DL = rows - 1
//
// Some BIOSes change BP (and a few SI and DI on a mode set); BP is saved in the assembly, because
// the compiler may keep a value in it.
#include "dos_internal.h"

BiosVideoMode BiosGetVideoMode() {
    uint16_t ax = 0x0F00, bx;
    asm volatile("pushw %%bp\n\tint $0x10\n\tpopw %%bp" : "+a"(ax), "=b"(bx));
    return BiosVideoMode{uint8_t(ax), uint8_t(ax >> 8), uint8_t(bx >> 8)};
}

void BiosSetVideoMode(uint8_t mode) {
    asm volatile("pushw %%bp\n\tint $0x10\n\tpopw %%bp"
                 :
                 : "a"(uint16_t(mode))
                 : "bx", "cx", "dx", "si", "di", "memory");
}

void BiosSetCursorShape(uint8_t start_line, uint8_t end_line) {
    asm volatile("pushw %%bp\n\tint $0x10\n\tpopw %%bp"
                 :
                 : "a"(uint16_t(0x0100)), "c"(uint16_t((start_line << 8) | end_line)));
}

BiosCursor BiosGetCursor() {
    uint16_t cx, dx;
    asm volatile("pushw %%bp\n\tint $0x10\n\tpopw %%bp"
                 : "=c"(cx), "=d"(dx)
                 : "a"(uint16_t(0x0300)), "b"(uint16_t(0)));
    return BiosCursor{uint8_t(dx >> 8), uint8_t(dx), uint8_t(cx >> 8), uint8_t(cx)};
}

void BiosSetCursorPosition(uint8_t row, uint8_t column) {
    asm volatile("pushw %%bp\n\tint $0x10\n\tpopw %%bp"
                 :
                 : "a"(uint16_t(0x0200)), "b"(uint16_t(0)),
                   "d"(uint16_t((row << 8) | column)));
}

void BiosWriteCharacterAttribute(uint8_t character, uint8_t attribute, uint16_t count) {
    asm volatile("pushw %%bp\n\tint $0x10\n\tpopw %%bp"
                 :
                 : "a"(uint16_t(0x0900 | character)), "b"(uint16_t(attribute)), "c"(count)
                 : "memory");
}

void BiosTeletype(uint8_t character, uint8_t colour) {
    asm volatile("pushw %%bp\n\tint $0x10\n\tpopw %%bp"
                 :
                 : "a"(uint16_t(0x0E00 | character)), "b"(uint16_t(colour))
                 : "memory");
}

uint8_t BiosDisplayCombination() {
    uint16_t ax = 0x1A00;
    asm volatile("pushw %%bp\n\tint $0x10\n\tpopw %%bp" : "+a"(ax) : : "bx");
    return uint8_t(ax);
}

FarPtr BiosGetFontPointer(uint8_t font) {
    uint16_t segment, offset;
    asm volatile(
        "pushw %%bp\n\tpushw %%es\n\tint $0x10\n\t"
        "movw %%es, %w0\n\tmovw %%bp, %w1\n\tpopw %%es\n\tpopw %%bp"
        : "=d"(segment), "=c"(offset)
        : "a"(uint16_t(0x1130)), "b"(uint16_t(font << 8)));
    return FarPtr{segment, offset};
}
