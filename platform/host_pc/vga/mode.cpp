// The VGA as the rest of the host PC sees it: its ports, mode 13h coming, and the characters
// the BIOS draws in it.
//
//   3C6h-3C9h  the DAC (dac.cpp)
//   3DAh       input status 1 (status.cpp)
//   other ports of 3C0h-3DFh read FFh and ignore writes: this VGA has no registers a program
//   of ours sets beyond the BIOS mode set.
#include "vga.h"

using namespace host::board;

namespace host::vga {

// After a mode 13h set (the BIOS has cleared the 64,000 pixels unless bit 7 of the mode said
// not to) all 256 DAC entries are black on this VGA: a PC's BIOS loads a default palette, but
// the programs here set every colour they use, and black keeps frames the same wherever they
// are made. Setting mode 13h again while in it keeps the retrace count.
void EnterMode13h(bool anew) {
    ResetDac();
    if (anew) RestartRetraceCount();
}

}  // namespace host::vga

namespace host::board {

using namespace host::vga;

uint8_t VgaPortIn(uint16_t port) {
    if (port == 0x3DA) return StatusPortIn();
    if (port >= 0x3C6 && port <= 0x3C9) return DacPortIn(port);
    return 0xFF;
}

void VgaPortOut(uint16_t port, uint8_t value) {
    if (port >= 0x3C6 && port <= 0x3C9) DacPortOut(port, value);
}

// The BIOS's teletype in mode 13h: the cell's ink pixels in the colour, the rest untouched.
// Codes 0-127 from the system BIOS font, 128-255 from the video BIOS's upper half. The glyph
// is read straight from the ROM bytes: the host's own reads are not the program's accesses.
void GraphicsDrawCharacter(uint8_t row, uint8_t column, uint8_t character, uint8_t colour) {
    if (row >= 25 || column >= 40) return;
    FarPtr glyph = character < 128
                       ? FarPtr{0xF000, uint16_t(0xFA6E + 8 * character)}
                       : FarPtr{HighFontPointer().segment,
                                uint16_t(HighFontPointer().offset + 8 * (character - 128))};
    RomInUse();
    const uint8_t* rom = Memory();
    uint8_t* frame = Memory() + (uint32_t(kFrameSegment) << 4);
    for (int y = 0; y < 8; ++y) {
        uint8_t bits = rom[Linear(FarPtr{glyph.segment, uint16_t(glyph.offset + y)})];
        uint8_t* line = frame + (row * 8 + y) * kWidth + column * 8;
        for (int x = 0; x < 8; ++x)
            if (bits & (0x80 >> x)) line[x] = colour;
    }
}

}  // namespace host::board
