// The window's keys (SDL scancodes, USB usage ids) as PC BIOS keystrokes.
#include "sdl_keys.h"

#include "pc_keys.h"

namespace host::keyboard {
namespace {

// Places on the keyboard by USB usage id, and the PC scan code of the key there.
struct Place {
    SDL_Scancode scancode;
    uint8_t scan;
};
constexpr Place kTypewriter[] = {
    // scancode                   scan
    {SDL_SCANCODE_1, 0x02}, {SDL_SCANCODE_2, 0x03}, {SDL_SCANCODE_3, 0x04},
    {SDL_SCANCODE_4, 0x05}, {SDL_SCANCODE_5, 0x06}, {SDL_SCANCODE_6, 0x07},
    {SDL_SCANCODE_7, 0x08}, {SDL_SCANCODE_8, 0x09}, {SDL_SCANCODE_9, 0x0A},
    {SDL_SCANCODE_0, 0x0B}, {SDL_SCANCODE_MINUS, 0x0C}, {SDL_SCANCODE_EQUALS, 0x0D},
    {SDL_SCANCODE_Q, 0x10}, {SDL_SCANCODE_W, 0x11}, {SDL_SCANCODE_E, 0x12},
    {SDL_SCANCODE_R, 0x13}, {SDL_SCANCODE_T, 0x14}, {SDL_SCANCODE_Y, 0x15},
    {SDL_SCANCODE_U, 0x16}, {SDL_SCANCODE_I, 0x17}, {SDL_SCANCODE_O, 0x18},
    {SDL_SCANCODE_P, 0x19}, {SDL_SCANCODE_LEFTBRACKET, 0x1A}, {SDL_SCANCODE_RIGHTBRACKET, 0x1B},
    {SDL_SCANCODE_A, 0x1E}, {SDL_SCANCODE_S, 0x1F}, {SDL_SCANCODE_D, 0x20},
    {SDL_SCANCODE_F, 0x21}, {SDL_SCANCODE_G, 0x22}, {SDL_SCANCODE_H, 0x23},
    {SDL_SCANCODE_J, 0x24}, {SDL_SCANCODE_K, 0x25}, {SDL_SCANCODE_L, 0x26},
    {SDL_SCANCODE_SEMICOLON, 0x27}, {SDL_SCANCODE_APOSTROPHE, 0x28}, {SDL_SCANCODE_GRAVE, 0x29},
    {SDL_SCANCODE_BACKSLASH, 0x2B}, {SDL_SCANCODE_NONUSHASH, 0x2B},
    {SDL_SCANCODE_Z, 0x2C}, {SDL_SCANCODE_X, 0x2D}, {SDL_SCANCODE_C, 0x2E},
    {SDL_SCANCODE_V, 0x2F}, {SDL_SCANCODE_B, 0x30}, {SDL_SCANCODE_N, 0x31},
    {SDL_SCANCODE_M, 0x32}, {SDL_SCANCODE_COMMA, 0x33}, {SDL_SCANCODE_PERIOD, 0x34},
    {SDL_SCANCODE_SLASH, 0x35}, {SDL_SCANCODE_SPACE, 0x39}, {SDL_SCANCODE_NONUSBACKSLASH, 0x56},
};

constexpr Place kKeypad[] = {
    {SDL_SCANCODE_KP_7, 0x47}, {SDL_SCANCODE_KP_8, 0x48}, {SDL_SCANCODE_KP_9, 0x49},
    {SDL_SCANCODE_KP_MINUS, 0x4A}, {SDL_SCANCODE_KP_4, 0x4B}, {SDL_SCANCODE_KP_5, 0x4C},
    {SDL_SCANCODE_KP_6, 0x4D}, {SDL_SCANCODE_KP_PLUS, 0x4E}, {SDL_SCANCODE_KP_1, 0x4F},
    {SDL_SCANCODE_KP_2, 0x50}, {SDL_SCANCODE_KP_3, 0x51}, {SDL_SCANCODE_KP_0, 0x52},
    {SDL_SCANCODE_KP_PERIOD, 0x53}, {SDL_SCANCODE_KP_MULTIPLY, 0x37},
};

struct CursorPlace {
    SDL_Scancode scancode;
    Cursor key;
};
constexpr CursorPlace kCursors[] = {
    {SDL_SCANCODE_HOME, Cursor::Home}, {SDL_SCANCODE_UP, Cursor::Up},
    {SDL_SCANCODE_PAGEUP, Cursor::PageUp}, {SDL_SCANCODE_LEFT, Cursor::Left},
    {SDL_SCANCODE_RIGHT, Cursor::Right}, {SDL_SCANCODE_END, Cursor::End},
    {SDL_SCANCODE_DOWN, Cursor::Down}, {SDL_SCANCODE_PAGEDOWN, Cursor::PageDown},
    {SDL_SCANCODE_INSERT, Cursor::Insert}, {SDL_SCANCODE_DELETE, Cursor::Delete},
};

}  // namespace

WindowKey FromSdlKey(SDL_Scancode scancode, uint16_t modifiers) {
    Modifiers held;
    held.shift = (modifiers & KMOD_SHIFT) != 0;
    held.ctrl = (modifiers & KMOD_CTRL) != 0;
    held.alt = (modifiers & (KMOD_ALT | KMOD_GUI)) != 0;
    WindowKey key;
    if ((scancode == SDL_SCANCODE_PAUSE || scancode == SDL_SCANCODE_SCROLLLOCK) && held.ctrl) {
        key.is_break = true;
        return key;
    }
    switch (scancode) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
        key.keystroke = held.alt ? 0x1C00 : held.ctrl ? 0x1C0A : kEnter;
        return key;
    case SDL_SCANCODE_ESCAPE: key.keystroke = held.alt ? 0x0100 : kEscape; return key;
    case SDL_SCANCODE_BACKSPACE:
        key.keystroke = held.alt ? 0x0E00 : held.ctrl ? 0x0E7F : 0x0E08;
        return key;
    case SDL_SCANCODE_TAB:
        key.keystroke = held.alt ? 0xA500 : held.ctrl ? 0x9400 : held.shift ? 0x0F00 : 0x0F09;
        return key;
    case SDL_SCANCODE_KP_DIVIDE: key.keystroke = 0x352F; return key;
    default: break;
    }
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
        key.keystroke = FunctionKey(scancode - SDL_SCANCODE_F1 + 1, held);
        return key;
    }
    for (const Place& place : kTypewriter)
        if (place.scancode == scancode) {
            key.keystroke = TypewriterKey(place.scan, held, (modifiers & KMOD_CAPS) != 0);
            return key;
        }
    for (const Place& place : kKeypad)
        if (place.scancode == scancode) {
            key.keystroke = KeypadKey(place.scan, held, (modifiers & KMOD_NUM) != 0);
            return key;
        }
    for (const CursorPlace& place : kCursors)
        if (place.scancode == scancode) {
            key.keystroke = CursorKey(place.key, held);
            return key;
        }
    return key;  // modifiers alone, Pause, Print Screen, lock keys, keys the PC does not have
}

}  // namespace host::keyboard
