// Mode switch, pixel stores, DAC writes and the retrace wait, straight onto the VGA.
//
// Ports: 3C8h DAC write index (the entry the next data writes go to); 3C9h DAC data, red, green,
// blue, the index moving on by itself after every third component; 3DAh input status 1, bit 0
// display disabled (any blanking), bit 3 vertical retrace.
#include "intro/vga.h"

namespace {

constexpr uint16_t kDacWriteIndexPort = 0x3C8;
constexpr uint16_t kDacDataPort = 0x3C9;
constexpr uint16_t kInputStatusPort = 0x3DA;
constexpr uint8_t kDisplayDisabled = 0x01;
constexpr uint8_t kVerticalRetrace = 0x08;

}  // namespace

void SetVideoMode(uint8_t mode) { BiosSetVideoMode(mode); }

void PutPixel(uint16_t x, uint16_t y, uint8_t colour) {
    FarWrite8(MakeFarPtr(kFrameBufferSegment, uint16_t(kScreenWidth * y + x)), colour);
}

void SetPaletteEntry(uint8_t index, uint8_t red, uint8_t green, uint8_t blue) {
    PortOut8(kDacWriteIndexPort, index);
    PortOut8(kDacDataPort, red);
    PortOut8(kDacDataPort, green);
    PortOut8(kDacDataPort, blue);
}

void SetPaletteRun(uint8_t index, uint8_t count, uint8_t red, uint8_t green, uint8_t blue) {
    PortOut8(kDacWriteIndexPort, index);
    for (uint8_t i = 0; i < count; ++i) {
        PortOut8(kDacDataPort, red);
        PortOut8(kDacDataPort, green);
        PortOut8(kDacDataPort, blue);
    }
}

void LoadPaletteBlock(uint8_t index, uint8_t first_entry, uint16_t byte_count,
                      const uint8_t* table) {
    PortOut8(kDacWriteIndexPort, index);
    PortOutRun8(kDacDataPort, table + 3 * (first_entry - 1), byte_count);
}

// Waiting for the drawing part first makes a call made during a retrace wait for the next one.
void WaitForRetrace() {
    while (PortIn8(kInputStatusPort) & kDisplayDisabled) {
    }
    while (!(PortIn8(kInputStatusPort) & kVerticalRetrace)) {
    }
}
