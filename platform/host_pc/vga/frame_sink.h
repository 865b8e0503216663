// What the VGA's output is handed to: at each retrace that has begun, and at the end, whatever
// shows or records the picture reads the frame buffer (FramePixels) and the DAC (DacEntries) as
// the program left them. The machine chooses the sink (machine/graphics.cpp); the VGA knows
// only this.
#pragma once

#include <stdint.h>

namespace host::vga {

class FrameSink {
public:
    virtual ~FrameSink() = default;
    // Retraces first to last (counted from 1 since mode 13h was set) have begun; the frame
    // buffer and DAC stand as the program left them when it started to wait.
    virtual void Retraces(uint64_t first, uint64_t last) = 0;
    // The program leaves mode 13h or ends: the picture it leaves is the last frame.
    virtual void Finish() {}
};

// A 6-bit DAC component as an 8-bit colour value (0 -> 0, 63 -> 255).
inline uint8_t Scale6To8(uint8_t component) { return uint8_t(component << 2 | component >> 4); }

}  // namespace host::vga
