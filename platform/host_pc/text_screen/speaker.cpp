// The PC speaker on the host: the timer's channel 2 latch and the speaker gate. A tone cannot
// sound on a terminal, so its start rings the terminal bell instead.
//   43h (W) timer mode, 42h (R/W) channel 2 divisor, low byte then high byte,
//   61h (R/W) bit 0 timer 2 gate, bit 1 speaker data: both set = the tone plays.
#include "text_screen.h"

using namespace host::board;

namespace host::text_screen {
namespace {

struct Speaker {
    uint8_t mode = 0;
    uint8_t divisor_low = 0;
    uint8_t divisor_high = 0;
    bool high_next = false;
    uint8_t control = 0;
};

Speaker& State() {
    static Speaker speaker;
    return speaker;
}

}  // namespace
}  // namespace host::text_screen

// The speaker's ports in the board's wiring (board.h).
namespace host::board {

using namespace host::text_screen;

uint8_t SpeakerPortIn(uint16_t port) {
    Speaker& s = State();
    if (port == 0x61) return s.control;
    if (port == 0x42) return s.divisor_low;
    return 0xFF;
}

void SpeakerPortOut(uint16_t port, uint8_t value) {
    Speaker& s = State();
    if (port == 0x43) {
        s.mode = value;
        s.high_next = false;
    } else if (port == 0x42) {
        (s.high_next ? s.divisor_high : s.divisor_low) = value;
        s.high_next = !s.high_next;
    } else if (port == 0x61) {
        bool was_on = (s.control & 3) == 3;
        s.control = value;
        if (!was_on && (value & 3) == 3) RingTerminalBell();
    }
}

}  // namespace host::board
