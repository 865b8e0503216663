// The PC keyboard as the BIOS hands it on to a program:
//
//   int 16h AH=01h  is a keystroke waiting          int 16h AH=00h  take one, waiting for it
//   Ctrl+Break      the buffer emptied, 0000h stored, int 1Bh raised
//
// The BIOS buffer (bios_buffer.cpp) is filled from the key source the machine hands it
// (key_source.h): the window's key events (sdl_keys.h), a terminal's bytes (terminal_keys.h),
// the capture run's key. pc_keys.h holds the keystroke codes a PC BIOS makes of the keys of a
// US keyboard.
#pragma once

#include <stdint.h>

#include "key_source.h"

namespace host::keyboard {

// ---- BIOS keyboard buffer (bios_buffer.cpp) ----

// A keystroke into the BIOS buffer (15 fit, as in the PC's 16-word ring); false when full.
bool PushKeystroke(uint16_t keystroke);
// Ctrl+Break: the BIOS empties the buffer, stores the empty keystroke 0000h and raises int 1Bh.
void PushBreak();
void ClearKeystrokes();
// Set from a signal handler: turned into PushBreak at the next keyboard or status access.
void NoteBreakSignal();
void TakePendingBreak();
// The source of this session's keystrokes; nullptr: none can come, and a key read gets Enter.
void SetKeySource(KeySource* source);

}  // namespace host::keyboard
