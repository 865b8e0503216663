// Keystrokes from the bytes that a terminal in raw mode sends for its keys.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <vector>

namespace host::keyboard {

// Decodes one read's worth of bytes: characters (UTF-8 ones as their code page 437 code, with
// scan code 0 as a PC gives for Alt+keypad entry), control codes (Ctrl+C is an ordinary key,
// 2E03h), ESC sequences of cursor and function keys (xterm, VT220 and Linux console forms),
// ESC + character as Alt+key. An ESC that ends the bytes is the Esc key itself.
std::vector<uint16_t> DecodeTerminalBytes(const uint8_t* bytes, size_t count);

}  // namespace host::keyboard
