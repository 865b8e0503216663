// The emulated PC inside the host backend: the pieces that several backend files share.
// Nothing outside platform/host/ includes this header.
#pragma once

#include <stdint.h>

#include "platform/pc.h"

namespace host {

// 1 MiB of real-mode memory; addresses are taken modulo 2^20 (A20 off beyond FFFFFh).
constexpr uint32_t kMemoryBytes = 0x100000;
uint8_t* Memory();
inline uint32_t Linear(FarPtr p) { return LinearAddress(p) & (kMemoryBytes - 1); }

// ---- text side (memory, DOS, text video BIOS, clock, speaker, break) ----

// Called by BiosSetVideoMode for mode 13h and when leaving it; owned by the graphics side.
void GraphicsModeEntered();
void GraphicsModeLeft();
// BiosTeletype in mode 13h: draws the 8 x 8 glyph of a character into A000h at a text cell
// (40 x 25 cells) in the given colour; the text side moves the cursor.
void GraphicsDrawCharacter(uint8_t row, uint8_t column, uint8_t character, uint8_t colour);

// Sets the break flag from outside the program (SIGINT, Ctrl+Break in a window).
void RaiseBreak();

// ---- graphics side (VGA ports, retrace, font ROM, keyboard, presenters) ----

uint8_t VgaPortIn(uint16_t port);
void VgaPortOut(uint16_t port, uint8_t value);
// True when a picture can be shown (a window, a terminal, or a capture run).
bool VgaPresent();
// Fills the 8 x 8 font at F000h:FA6Eh (codes 0-127) and the high half (codes 128-255) that
// BiosGetFontPointer(4) points at. Called once at start.
void LoadRomFonts();
FarPtr HighFontPointer();
// Keyboard behind int 16h.
bool KeystrokeWaiting();
uint16_t ReadKeystroke();
// Closes windows and gives the terminal back; called by DosExit before the text screen is shown.
void ShutdownGraphics();

// ---- ports owned by the text side ----
uint8_t SpeakerPortIn(uint16_t port);
void SpeakerPortOut(uint16_t port, uint8_t value);

}  // namespace host
