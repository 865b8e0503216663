// The display mode and the loudspeaker: the text mode the console needs, given back at the end,
// and the beep of the failure screens.
//   int 10h AH=0Fh/00h/03h/01h  mode, mode set, cursor shape
//   0040:0010  BIOS equipment word (bits 5-4: the display adapter)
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

constexpr uint8_t kNarrowColourText = 1;
constexpr uint8_t kColourText = 3;
constexpr uint8_t kMonochromeText = 7;

// 1,193,180 Hz / 1492 = 799.7 Hz.
constexpr uint16_t kBeepDivisor = 1492;
constexpr uint32_t kToneMicroseconds = 247000;
// Eight ticks of the 18.2 Hz clock: 8 x 65,536 / 1,193,180 s.
constexpr uint32_t kBeepMicroseconds = 439401;

// Bits 5-4 of the equipment word (0040:0010) are 11 when the display adapter is monochrome.
bool MonochromeAdapter() { return (FarRead8(MakeFarPtr(0x40, 0x10)) & 0x30) == 0x30; }

// The text mode the console needs for a display in the given mode: monochrome text on a
// monochrome adapter; else 16-colour text, 40 columns wide when the display was in a 40-column
// text mode (0 or 1) and 80 columns wide after any other mode. The screens are laid out for 25
// rows: a mode 3 or 7 display of 43 or 50 rows is kept as it is and only its top 25 rows are
// used, and a switch always gives 25 rows.
uint8_t WantedTextMode(uint8_t mode) {
    if (mode == kMonochromeText || MonochromeAdapter()) return kMonochromeText;
    if (mode == 0 || mode == kNarrowColourText) return kNarrowColourText;
    return kColourText;
}

}  // namespace

void SelectTextMode() {
    uint8_t mode = BiosGetVideoMode().mode;
    uint8_t wanted = WantedTextMode(mode);
    if (mode == wanted) return;
    BiosCursor cursor = BiosGetCursor();
    start_mode = mode;
    start_cursor_start_line = cursor.start_line;
    start_cursor_end_line = cursor.end_line;
    mode_switched = true;
    BiosSetVideoMode(wanted);
    if (BiosGetVideoMode().mode == wanted) return;
    // A monochrome adapter that the equipment word does not tell of cannot show colour text.
    if (wanted != kMonochromeText) {
        BiosSetVideoMode(kMonochromeText);
        if (BiosGetVideoMode().mode == kMonochromeText) return;
    }
    RaiseError(5);
}

// The mode comes back with its standard 25 rows (or none, for a graphics mode): a row count of
// its own is not given back.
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
