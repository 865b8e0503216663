// The display mode and the loudspeaker: the text mode the console needs, given back at the end,
// and the beep of the failure screens.
//   int 10h AH=0Fh/00h/03h/01h  mode, mode set, cursor shape
//   port 43h  timer mode (B6h: channel 2, low then high byte, square wave)
//   port 42h  timer channel 2 divisor
//   port 61h  bit 0 timer 2 gate, bit 1 speaker data
#include "console.h"
#include "platform/pc.h"
#include "support_internal.h"

namespace {

bool mode_switched = false;
uint8_t start_mode = 3;
uint8_t start_cursor_start_line = 6;
uint8_t start_cursor_end_line = 7;

constexpr uint8_t kColourText = 3;
constexpr uint8_t kMonochromeText = 7;

// 1,193,180 Hz / 1492 = 799.7 Hz.
constexpr uint16_t kBeepDivisor = 1492;
constexpr uint32_t kToneMicroseconds = 247000;
// Eight ticks of the 18.2 Hz clock: 8 x 65,536 / 1,193,180 s.
constexpr uint32_t kBeepMicroseconds = 439401;

}  // namespace

void SelectTextMode() {
    uint8_t mode = BiosGetVideoMode().mode;
    if (mode == kColourText || mode == kMonochromeText) return;
    BiosCursor cursor = BiosGetCursor();
    start_mode = mode;
    start_cursor_start_line = cursor.start_line;
    start_cursor_end_line = cursor.end_line;
    mode_switched = true;
    BiosSetVideoMode(kColourText);
    if (BiosGetVideoMode().mode == kColourText) return;
    // A monochrome adapter cannot show colour text.
    BiosSetVideoMode(kMonochromeText);
    if (BiosGetVideoMode().mode != kMonochromeText) RaiseError(5);
}

void RestoreDisplayMode() {
    if (!mode_switched) return;
    mode_switched = false;
    BiosSetVideoMode(start_mode);
    BiosSetCursorShape(start_cursor_start_line, start_cursor_end_line);
}

void Beep() {
    PortOut8(0x43, 0xB6);
    PortOut8(0x42, uint8_t(kBeepDivisor & 0xFF));
    PortOut8(0x42, uint8_t(kBeepDivisor >> 8));
    PortOut8(0x61, uint8_t(PortIn8(0x61) | 3));
    BiosWaitMicroseconds(kToneMicroseconds);
    SilenceSpeaker();
    BiosWaitMicroseconds(kBeepMicroseconds - kToneMicroseconds);
}

void SilenceSpeaker() { PortOut8(0x61, uint8_t(PortIn8(0x61) & ~3)); }
