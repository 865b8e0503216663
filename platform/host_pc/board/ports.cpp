// I/O ports of the emulated PC: each access passes the bus, then goes to the device that owns
// the port.
#include "board.h"

namespace {

uint8_t In(uint16_t port) {
    if (port >= 0x3C0 && port <= 0x3DF) return host::board::VgaPortIn(port);
    if (port == 0x42 || port == 0x43 || port == 0x61) return host::board::SpeakerPortIn(port);
    return 0xFF;  // nothing answers: an open bus reads all ones
}

void Out(uint16_t port, uint8_t value) {
    if (port >= 0x3C0 && port <= 0x3DF) host::board::VgaPortOut(port, value);
    else if (port == 0x42 || port == 0x43 || port == 0x61) host::board::SpeakerPortOut(port, value);
}

}  // namespace

uint8_t PortIn8(uint16_t port) {
    host::board::BusAccess(host::board::Access::kDeviceRead);
    return In(port);
}

void PortOut8(uint16_t port, uint8_t value) {
    host::board::BusAccess();
    Out(port, value);
}

// One access for the whole run, as one rep outsb is one instruction.
void PortOutRun8(uint16_t port, const void* data, uint16_t count) {
    host::board::BusAccess();
    auto* bytes = static_cast<const uint8_t*>(data);
    for (uint16_t i = 0; i < count; ++i) Out(port, bytes[i]);
}
