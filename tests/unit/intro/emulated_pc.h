// Small helpers for the intro's unit tests: reading the emulated PC's DAC and frame buffer.
#pragma once

#include <stdint.h>

#include <array>
#include <ostream>

#include "platform/pc.h"

using Rgb = std::array<uint8_t, 3>;

inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << int(c[0]) << ", " << int(c[1]) << ", " << int(c[2]) << ")";
}

// Reads one DAC entry back the way a program would: index to 3C7h, three reads from 3C9h.
inline Rgb ReadDac(uint8_t index) {
    PortOut8(0x3C7, index);
    Rgb c;
    for (auto& component : c) component = PortIn8(0x3C9);
    return c;
}

inline void WriteDac(uint8_t index, Rgb c) {
    PortOut8(0x3C8, index);
    for (auto component : c) PortOut8(0x3C9, component);
}

// Every DAC entry set to one colour, so that untouched entries stand out.
inline void FillDac(Rgb c) {
    for (int i = 0; i < 256; ++i) WriteDac(uint8_t(i), c);
}

// The 15 colours of a bar table as triples.
inline Rgb TableEntry(const uint8_t* table, int entry_from_1) {
    const uint8_t* p = table + 3 * (entry_from_1 - 1);
    return Rgb{p[0], p[1], p[2]};
}

// Bytes of the test's own into far memory, written one by one.
inline void CopyToFar(FarPtr destination, const uint8_t* bytes, uint16_t count_bytes) {
    for (uint16_t i = 0; i < count_bytes; ++i)
        FarWrite8(MakeFarPtr(destination.segment, uint16_t(destination.offset + i)), bytes[i]);
}

inline uint8_t ScreenPixel(int x, int y) {
    return FarRead8(MakeFarPtr(0xA000, uint16_t(320 * y + x)));
}

inline void FillScreen(uint8_t colour) {
    FarFill(MakeFarPtr(0xA000, 0), colour, 64000);
}
