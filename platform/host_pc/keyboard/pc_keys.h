// The keystrokes that a PC BIOS (US layout, no keyboard driver) makes of keys, for int 16h:
// (scan code << 8) | character code, 0 as the character of function and cursor keys.
#pragma once

#include <stdint.h>

namespace host::keyboard {

constexpr uint16_t kNone = 0xFFFF;  // the BIOS makes no keystroke of it
constexpr uint16_t kEnter = 0x1C0D;
constexpr uint16_t kEscape = 0x011B;

struct Modifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

// A key of the typewriter block by its scan code (02h-0Dh digits row, 10h-1Bh, 1Eh-29h,
// 2Bh-35h, 39h space, 56h the 102nd key), with Caps Lock applying to letters.
uint16_t TypewriterKey(uint8_t scan, Modifiers modifiers, bool caps_lock);
// The keystroke of a character as typed: printable ASCII, Enter (0Dh), Esc (1Bh), Backspace
// (08h or 7Fh), Tab (09h), Ctrl+letter (01h-1Ah) and the other control codes.
uint16_t CharacterKey(uint8_t character);

enum class Cursor : uint8_t {
    // values are the scan codes
    Home = 0x47, Up = 0x48, PageUp = 0x49, Left = 0x4B, Right = 0x4D,
    End = 0x4F, Down = 0x50, PageDown = 0x51, Insert = 0x52, Delete = 0x53,
};
uint16_t CursorKey(Cursor key, Modifiers modifiers);
// F1 to F12.
uint16_t FunctionKey(int number, Modifiers modifiers);
// A key of the numeric keypad by its scan code (47h-53h, 37h *, 4Ah -, 4Eh +) with Num Lock
// on; with it off the keys 47h-53h are cursor keys.
uint16_t KeypadKey(uint8_t scan, Modifiers modifiers, bool num_lock);

}  // namespace host::keyboard
