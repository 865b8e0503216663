// The VGA of the host PC, as far as mode 13h needs it: 320 x 200 pixels of 256 colours at
// A000h:0000h, one byte each, row after row.
//
//   3C6h-3C9h  the DAC: 256 colours of 6-bit red, green, blue (dac.cpp)
//   3DAh       input status 1, paced by the 70 Hz retrace clock (status.cpp)
//   int 10h    mode 13h set and left, characters drawn in it (mode.cpp)
//   F000h:FA6Eh, C000h:0100h  the 8 x 8 fonts of the system and video BIOS ROMs (font_rom.cpp)
//
// The VGA hands its picture on to one frame sink (frame_sink.h) and knows nothing of what the
// sink does with it. Nothing outside platform/host_pc/ (and its tests) includes this header.
#pragma once

#include <stdint.h>

#include "frame_sink.h"
#include "platform/host_pc/board/board.h"

namespace host::vga {

// Fills the 8 x 8 font at F000h:FA6Eh (codes 0-127) and the high half (codes 128-255) that
// BiosGetFontPointer(4) points at, from Debian's console fonts; when the ROMs are first used
// (board.h: FillRomOnFirstUse), font_rom.cpp.
void LoadRomFonts();
// The same from other font files (tests).
void LoadRomFontsFrom(const char* low_path, const char* high_path);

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
inline const uint8_t* FramePixels() { return board::Memory() + (uint32_t(kFrameSegment) << 4); }

// ---- Retrace clock and input status 1 (status.cpp) ----

// 70.086 retraces a second: 1e9 / 70.086 ns per frame.
constexpr uint64_t kRetraceHz_x1000 = 70086;
// Real time is the host's monotonic clock; virtual time moves only as the program waits and
// reads devices, so that a capture gives the same frames on any host.
enum class Clock : uint8_t { kReal, kVirtual };
// Time since the clock began, in nanoseconds: real or virtual, as the clock was started.
uint64_t NowNs();
// Start time of retrace n (n >= 1), counted from the last mode 13h set.
uint64_t RetraceStartNs(uint64_t n);
// Number of retraces that have begun since the last mode 13h set.
uint64_t RetracesBegun();
// Restarts the count of retraces: frame 1 is the first after this.
void RestartRetraceCount();
uint8_t StatusPortIn();
// A device read takes about a microsecond: in virtual time the clock moves on by it.
void SpendBusTime();
// Lets time pass until the next retrace has begun, as a program that waits for it would see;
// the sink shows what it shows at a retrace.
void WaitForNextRetrace();
// Tells the sink about retraces that have begun since it last heard.
void CatchUpRetraces();
// The clock from its start again, real or virtual (a new session).
void ResetClock(Clock clock);
// The sink that hears of the retraces while mode 13h is shown; nullptr: none.
void SetFrameSink(FrameSink* sink);
FrameSink* CurrentFrameSink();

// ---- mode 13h (mode.cpp) ----

// Mode 13h set: every DAC entry black. Entering it anew (not set again while in it) also
// restarts the count of retraces.
void EnterMode13h(bool anew);

}  // namespace host::vga
