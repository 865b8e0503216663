// Keystrokes from the window's key events.
#pragma once

#include <stdint.h>

#include <SDL.h>

namespace host::keyboard {

struct WindowKey {
    bool is_break = false;       // Ctrl+Break (Ctrl+Pause, or Ctrl+Scroll Lock as on the PC/XT)
    uint16_t keystroke = 0xFFFF; // 0xFFFF: no keystroke (Shift, Ctrl, Alt alone, Pause, ...)
};

// What a PC BIOS makes of a key going down: by the key's place on a US keyboard, as a PC
// without a keyboard driver knows it.
WindowKey FromSdlKey(SDL_Scancode scancode, uint16_t modifiers);

}  // namespace host::keyboard
