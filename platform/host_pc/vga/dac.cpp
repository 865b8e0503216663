// The VGA's colour palette (the DAC) and its port protocol.
//
//   3C6h (R/W)  PEL mask: kept and read back; the picture is shown unmasked.
//   3C7h (W)    read index: the entry that the next reads of 3C9h come from.
//   3C7h (R)    DAC state: 03h after a read index was set, 00h after a write index.
//   3C8h (W)    write index: the entry that the next writes to 3C9h go to.
//   3C8h (R)    the write index as it stands.
//   3C9h (W)    data: red, green, blue of the write entry; only the low 6 bits are kept. After
//               every third component the write index moves on to the next entry (255 wraps
//               to 0).
//   3C9h (R)    data: red, green, blue of the read entry, with the same step after the third.
//
// Setting an index starts a new triple. The read and write sides keep their own counters, so a
// read between writes does not disturb a triple being written.
#include "vga.h"

using namespace host::board;

namespace host::vga {
namespace {

struct Dac {
    uint8_t entries[kDacBytes];
    uint8_t write_index;
    uint8_t write_component;  // 0 red, 1 green, 2 blue
    uint8_t read_index;
    uint8_t read_component;
    uint8_t pel_mask;
    bool read_mode;
};

Dac& State() {
    static Dac dac{{}, 0, 0, 0, 0, 0xFF, false};
    return dac;
}

}  // namespace

const uint8_t* DacEntries() { return State().entries; }

void ResetDac() {
    Dac& dac = State();
    for (uint8_t& component : dac.entries) component = 0;
    dac.write_index = dac.read_index = 0;
    dac.write_component = dac.read_component = 0;
    dac.pel_mask = 0xFF;
    dac.read_mode = false;
}

uint8_t DacPortIn(uint16_t port) {
    Dac& dac = State();
    switch (port) {
    case 0x3C6: return dac.pel_mask;
    case 0x3C7: return dac.read_mode ? 0x03 : 0x00;
    case 0x3C8: return dac.write_index;
    case 0x3C9: {
        uint8_t value = dac.entries[3 * dac.read_index + dac.read_component];
        if (++dac.read_component == 3) {
            dac.read_component = 0;
            ++dac.read_index;
        }
        return value;
    }
    default: return 0xFF;
    }
}

void DacPortOut(uint16_t port, uint8_t value) {
    Dac& dac = State();
    switch (port) {
    case 0x3C6: dac.pel_mask = value; break;
    case 0x3C7:
        dac.read_index = value;
        dac.read_component = 0;
        dac.read_mode = true;
        break;
    case 0x3C8:
        dac.write_index = value;
        dac.write_component = 0;
        dac.read_mode = false;
        break;
    case 0x3C9:
        dac.entries[3 * dac.write_index + dac.write_component] = value & 0x3F;
        if (++dac.write_component == 3) {
            dac.write_component = 0;
            ++dac.write_index;
        }
        break;
    default: break;
    }
}

}  // namespace host::vga
