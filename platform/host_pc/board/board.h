// The board of the emulated PC, which every other block of platform/host_pc/ stands on: 1 MiB
// of real-mode memory (memory.cpp), the bus that every service of the program passes
// (bus.cpp), the I/O ports handed to the block that owns each (ports.cpp). Also the wiring
// between the blocks, declared here and provided above: the machine as DOS hands it to a
// program (machine/setup.cpp), what the text side asks of the graphics side and back. Nothing
// outside platform/host_pc/ (and its tests) includes this header.
//
//   0040h:0000h  BIOS data area           0F00h:0000h  environment (4 KiB)
//   1000h:0000h  PSP                      2000h-9FFFh  free memory for int 21h AH=48h
//   A000h:0000h  VGA frame buffer         B800h:0000h  colour text memory (B000h in mode 7)
//   C000h:0000h  video BIOS ROM           F000h:FA6Eh  system BIOS 8 x 8 font
#pragma once

#include <stdint.h>

#include <string>

#include "platform/pc.h"

namespace host::board {

// 1 MiB of real-mode memory; addresses are taken modulo 2^20 (A20 off beyond FFFFFh).
constexpr uint32_t kMemoryBytes = 0x100000;
uint8_t* Memory();
inline uint32_t Linear(FarPtr p) { return LinearAddress(p) & (kMemoryBytes - 1); }

// The ROM areas from C0000h up are filled in by `fill` when they are first used: by the
// program's first access there (read or write), or by the host's first read of its glyphs
// (RomInUse). A run that never looks at them never pays for making them.
constexpr uint32_t kRomAreaStart = 0xC0000;
void FillRomOnFirstUse(void (*fill)());
void RomInUse();
// A text mode set blanks the first 4 KiB of text memory, the page a screen of 80 x 25 uses, at
// once, and leaves the rest of it (from start to end) to be blanked at its first use (a blank
// is character 20h in attribute 07h): a run that stays on its screen spares the host those
// pages. A second call blanks what the first left first.
void BlankOnFirstUse(uint32_t start, uint32_t end);
// The lowest address that is made at its first use (the rest of text memory, the ROM areas).
extern uint32_t first_made_at_use;
void AreaInUse(uint32_t linear, uint32_t count);
// An access of count bytes from linear: what it reaches of those areas is made first. (An
// access that wraps in its segment reaches only lower addresses than its end.)
inline void MemoryInUse(uint32_t linear, uint32_t count) {
    if (linear + count > first_made_at_use) AreaInUse(linear, count);
}

// ---- start-up ----

// Builds the machine as DOS hands it to a program: BIOS data area, blank text screen, PSP with
// the command tail of argv[1..], environment with the program's own path, free memory, drives,
// no open files. main() calls it once; tests may call it again for a fresh machine.
void InitMachine(int argc, char** argv);
// The command tail for argv[1..] in code page 437, without its carriage return (at most 126
// bytes); a character that code page 437 has not stands as byte 1Ah (command_tail.cpp).
std::string CommandTailOf(int argc, char** argv);
// The program's own executable as an absolute host path, found once by InitMachine ("" before
// that).
const std::string& HostExecutablePath();

// Where start-up puts things in the 1 MiB (segments).
constexpr uint16_t kBdaSegment = 0x0040;
constexpr uint16_t kEnvironmentSegment = 0x0F00;  // 4 KiB up to the PSP
constexpr uint16_t kPspSegment = 0x1000;
constexpr uint16_t kArenaStartSegment = 0x2000;   // AH=48h hands out 2000h..9FFFh
constexpr uint16_t kArenaEndSegment = 0xA000;

// BIOS data area offsets (segment 0040h).
constexpr uint16_t kBdaEquipment = 0x10;
constexpr uint16_t kBdaVideoMode = 0x49;
constexpr uint16_t kBdaColumns = 0x4A;       // word
constexpr uint16_t kBdaPageSize = 0x4C;      // word, bytes
constexpr uint16_t kBdaPageOffset = 0x4E;    // word
constexpr uint16_t kBdaCursor = 0x50;        // 8 pages of (column, row)
constexpr uint16_t kBdaCursorEnd = 0x60;     // end scan line; 61h the start line
constexpr uint16_t kBdaCursorStart = 0x61;
constexpr uint16_t kBdaActivePage = 0x62;
constexpr uint16_t kBdaCrtcPort = 0x63;      // word
constexpr uint16_t kBdaRowsMinusOne = 0x84;
constexpr uint16_t kBdaCharHeight = 0x85;    // word

uint8_t BdaRead8(uint16_t offset);
void BdaWrite8(uint16_t offset, uint8_t value);

// The host PC cannot go on (a font file it needs is missing, a capture file cannot be written):
// says why on standard error as "program: message" and ends the process with exit code 1.
[[noreturn]] void HaltMachine(const std::string& message);

// ---- the bus (bus.cpp) ----

// Every service of pc.h that the program calls passes BusAccess first: far memory, the ports,
// the BIOS and DOS. Each access is numbered, so that a poll - the same question asked again
// with nothing in between - can be told from work. A read from a device (a port, the
// keyboard) takes the microsecond an ISA bus read takes, which a capture run's virtual clock
// counts; other accesses take no time there. A Ctrl+Break that a signal noted is delivered
// here, between two accesses of the program, as the keyboard's interrupt would come.
enum class Access : uint8_t { kService, kDeviceRead };
// Every bus access, after it is numbered, when the graphics side watches the bus: the pending
// break, the virtual clock's bus time. A side without that work says so, and the bus then costs
// a text cell's write no call at all.
void GraphicsBusAccess(Access kind);
extern const bool kGraphicsWatchesBus;
extern uint64_t bus_accesses;
inline uint64_t BusAccess(Access kind = Access::kService) {
    uint64_t number = ++bus_accesses;
    if (kGraphicsWatchesBus) GraphicsBusAccess(kind);
    return number;
}
// The number of the last access so far.
uint64_t LastBusAccess();

// ---- what the text side asks of the graphics side (vga/, or no_vga.cpp) ----

// Called once at start-up, by the first InitMachine: the ROM fonts are set to be filled in on
// first use and the session is chosen (what shows mode 13h, which clock paces it, where keys come from).
void StartGraphics();

// Called by BiosSetVideoMode for mode 13h and when leaving it; owned by the graphics side.
void GraphicsModeEntered();
void GraphicsModeLeft();
// BiosTeletype in mode 13h: draws the 8 x 8 glyph of a character into A000h at a text cell
// (40 x 25 cells) in the given colour; the text side moves the cursor.
void GraphicsDrawCharacter(uint8_t row, uint8_t column, uint8_t character, uint8_t colour);

uint8_t VgaPortIn(uint16_t port);
void VgaPortOut(uint16_t port, uint8_t value);
// True when the session shows a picture (a window, a terminal, or a capture run).
bool VgaPresent();
// Where the video BIOS keeps the 8 x 8 shapes of codes 128-255 (BiosGetFontPointer(4)).
FarPtr HighFontPointer();
// Keyboard behind int 16h.
bool KeystrokeWaiting();
uint16_t ReadKeystroke();
// Closes windows and gives the terminal back; called by DosExit before the text screen is shown.
void ShutdownGraphics();

// ---- the text side's speaker ports and break, for the port bus and the graphics side ----

// Sets the break flag from outside the program (SIGINT, Ctrl+Break in a window).
void RaiseBreak();
// The timer's channel 2 and the speaker gate, ports 42h, 43h and 61h.
uint8_t SpeakerPortIn(uint16_t port);
void SpeakerPortOut(uint16_t port, uint8_t value);

}  // namespace host::board
