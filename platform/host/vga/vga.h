// The graphics side of the host PC: the pieces that the VGA, the keyboard, the fonts and the
// presenters share. Nothing outside platform/host/ (and its tests) includes this header.
#pragma once

#include <stdint.h>

#include <string>

#include "platform/host/machine/machine.h"

namespace host {
// LoadRomFonts from other font files (tests).
void LoadRomFontsFrom(const char* low_path, const char* high_path);
}  // namespace host

namespace host::vga {

constexpr uint16_t kFrameSegment = 0xA000;
constexpr int kWidth = 320;
constexpr int kHeight = 200;
constexpr int kFrameBytes = kWidth * kHeight;  // 64,000
constexpr int kDacBytes = 256 * 3;             // 768: red, green, blue per entry, 6 bits each

// ---- DAC (dac.cpp) ----

// The 256 entries as the DAC holds them: 6-bit components, red, green, blue.
const uint8_t* DacEntries();
// Mode 13h set: every entry black, both indexes 0.
void ResetDac();
uint8_t DacPortIn(uint16_t port);
void DacPortOut(uint16_t port, uint8_t value);

// The 64,000 pixel bytes at A000h:0000h inside the emulated memory.
inline const uint8_t* FramePixels() { return Memory() + (uint32_t(kFrameSegment) << 4); }

// ---- Retrace clock and input status 1 (status.cpp) ----

// 70.086 retraces a second: 1e9 / 70.086 ns per frame.
constexpr uint64_t kRetraceHz_x1000 = 70086;
// Time since the clock began, in nanoseconds: real (monotonic) or virtual (capture runs).
uint64_t NowNs();
// Start time of retrace n (n >= 1), counted from the last mode 13h set.
uint64_t RetraceStartNs(uint64_t n);
// Number of retraces that have begun since the last mode 13h set.
uint64_t RetracesBegun();
// Restarts the count of retraces: frame 1 is the first after this.
void RestartRetraceCount();
uint8_t StatusPortIn();
// Every call into the graphics side from the program is numbered, so that a poll (the same
// question asked again with nothing in between) can be told from work. Returns the number.
uint64_t NoteActivity();
// A port or BIOS access takes about a microsecond: in virtual time the clock moves on by it.
void SpendBusTime();
// Lets time pass until the next retrace has begun, as a program that waits for it would see;
// the presenter shows what it shows at a retrace.
void WaitForNextRetrace();
// Tells the presenter about retraces that have begun since it last heard.
void CatchUpRetraces();
// Virtual time: no sleeping, the clock advances only as the program waits (capture runs).
void SetVirtualTime(bool is_virtual);
bool VirtualTime();

// ---- Keyboard buffer (keyboard/bios_buffer.cpp) ----

// A keystroke into the BIOS buffer (15 fit, as in the PC's 16-word ring); false when full.
bool PushKeystroke(uint16_t keystroke);
// Ctrl+Break: the BIOS empties the buffer, stores the empty keystroke 0000h and raises int 1Bh.
void PushBreak();
void ClearKeystrokes();
// Set from a signal handler: turned into PushBreak at the next keyboard or status access.
void NoteBreakSignal();
void TakePendingBreak();

// ---- Presenters (presenters/) ----

class Presenter {
public:
    virtual ~Presenter() = default;
    // Retraces first to last (counted from 1 since mode 13h was set) have begun; the frame
    // buffer and DAC stand as the program left them when it started to wait.
    virtual void Retraces(uint64_t first, uint64_t last) = 0;
    // Feeds keystrokes into the BIOS buffer (window events, terminal bytes, the capture key).
    virtual void PollInput() {}
    // Whether keystrokes can ever come (else a blocking key read would wait for ever).
    virtual bool HasKeyboard() const { return true; }
    // The program leaves mode 13h or ends: the picture it leaves is the last frame.
    virtual void Finish() {}
};

// The presenter for this mode 13h session, or nullptr when nothing shows the picture.
Presenter* ActivePresenter();

// ---- Capture options (capture/options.cpp), also used by the keyboard before mode 13h ----

struct CaptureOptions;
// The parsed INTRO_CAPTURE, or nullptr when the variable is not set. Exits with a message on
// a malformed value.
const CaptureOptions* Capture();
// Replaces the environment's value ("" or nullptr: no capture).
void SetCaptureSetting(const char* setting);
// For tests: a new capture setting and the graphics side started afresh (clock, keys,
// presenter, mode).
void ResetForTesting(const char* capture_setting);

// Writes "program: message" to standard error and ends the process with exit code 1.
[[noreturn]] void Fail(const std::string& message);

}  // namespace host::vga
