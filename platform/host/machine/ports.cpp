// I/O ports of the emulated PC: each port goes to the device that owns it.
#include "machine.h"

uint8_t PortIn8(uint16_t port) {
    if (port >= 0x3C0 && port <= 0x3DF) return host::VgaPortIn(port);
    if (port == 0x42 || port == 0x43 || port == 0x61) return host::SpeakerPortIn(port);
    return 0xFF;  // nothing answers: an open bus reads all ones
}

void PortOut8(uint16_t port, uint8_t value) {
    if (port >= 0x3C0 && port <= 0x3DF) host::VgaPortOut(port, value);
    else if (port == 0x42 || port == 0x43 || port == 0x61) host::SpeakerPortOut(port, value);
}

void PortOutRun8(uint16_t port, const void* data, uint16_t count) {
    auto* bytes = static_cast<const uint8_t*>(data);
    for (uint16_t i = 0; i < count; ++i) PortOut8(port, bytes[i]);
}
