// The PC BIOS's keystroke codes for the keys of a US keyboard.
#include "pc_keys.h"

namespace host::keyboard {
namespace {

struct KeyCap {
    uint8_t scan;
    char normal;
    char shifted;
};

// The typewriter block of the US keyboard.
constexpr KeyCap kKeyCaps[] = {
    // scan  normal shifted
    {0x02, '1', '!'}, {0x03, '2', '@'}, {0x04, '3', '#'}, {0x05, '4', '$'}, {0x06, '5', '%'},
    {0x07, '6', '^'}, {0x08, '7', '&'}, {0x09, '8', '*'}, {0x0A, '9', '('}, {0x0B, '0', ')'},
    {0x0C, '-', '_'}, {0x0D, '=', '+'},
    {0x10, 'q', 'Q'}, {0x11, 'w', 'W'}, {0x12, 'e', 'E'}, {0x13, 'r', 'R'}, {0x14, 't', 'T'},
    {0x15, 'y', 'Y'}, {0x16, 'u', 'U'}, {0x17, 'i', 'I'}, {0x18, 'o', 'O'}, {0x19, 'p', 'P'},
    {0x1A, '[', '{'}, {0x1B, ']', '}'},
    {0x1E, 'a', 'A'}, {0x1F, 's', 'S'}, {0x20, 'd', 'D'}, {0x21, 'f', 'F'}, {0x22, 'g', 'G'},
    {0x23, 'h', 'H'}, {0x24, 'j', 'J'}, {0x25, 'k', 'K'}, {0x26, 'l', 'L'}, {0x27, ';', ':'},
    {0x28, '\'', '"'}, {0x29, '`', '~'},
    {0x2B, '\\', '|'}, {0x2C, 'z', 'Z'}, {0x2D, 'x', 'X'}, {0x2E, 'c', 'C'}, {0x2F, 'v', 'V'},
    {0x30, 'b', 'B'}, {0x31, 'n', 'N'}, {0x32, 'm', 'M'}, {0x33, ',', '<'}, {0x34, '.', '>'},
    {0x35, '/', '?'}, {0x39, ' ', ' '}, {0x56, '\\', '|'},
};

// Ctrl with a key that is not a letter: the few control codes a PC makes.
struct CtrlKey {
    uint8_t scan;
    uint16_t keystroke;
};
constexpr CtrlKey kCtrlKeys[] = {
    // scan  keystroke
    {0x03, 0x0300},  // Ctrl+2: NUL
    {0x07, 0x071E},  // Ctrl+6
    {0x0C, 0x0C1F},  // Ctrl+-
    {0x1A, 0x1A1B},  // Ctrl+[
    {0x1B, 0x1B1D},  // Ctrl+]
    {0x2B, 0x2B1C},  // Ctrl+backslash
    {0x39, 0x3920},  // Ctrl+space
};

// Cursor keys with Ctrl (with Alt the BIOS adds 50h to the scan code).
struct CtrlCursor {
    Cursor key;
    uint8_t scan;
};
constexpr CtrlCursor kCtrlCursors[] = {
    {Cursor::Home, 0x77}, {Cursor::Up, 0x8D},     {Cursor::PageUp, 0x84},
    {Cursor::Left, 0x73}, {Cursor::Right, 0x74},  {Cursor::End, 0x75},
    {Cursor::Down, 0x91}, {Cursor::PageDown, 0x76}, {Cursor::Insert, 0x92},
    {Cursor::Delete, 0x93},
};

const KeyCap* FindCap(uint8_t scan) {
    for (const KeyCap& cap : kKeyCaps)
        if (cap.scan == scan) return &cap;
    return nullptr;
}

bool IsLetter(char c) { return c >= 'a' && c <= 'z'; }

}  // namespace

uint16_t TypewriterKey(uint8_t scan, Modifiers modifiers, bool caps_lock) {
    const KeyCap* cap = FindCap(scan);
    if (cap == nullptr) return kNone;
    if (modifiers.alt) {
        if (scan >= 0x02 && scan <= 0x0D) return uint16_t((scan + 0x76) << 8);  // Alt+1: 7800h
        return scan == 0x39 ? 0x3920 : uint16_t(scan << 8);
    }
    if (modifiers.ctrl) {
        if (IsLetter(cap->normal)) return uint16_t(scan << 8 | (cap->normal - 'a' + 1));
        for (const CtrlKey& key : kCtrlKeys)
            if (key.scan == scan) return key.keystroke;
        return kNone;
    }
    bool shifted = modifiers.shift;
    if (IsLetter(cap->normal) && caps_lock) shifted = !shifted;
    return uint16_t(scan << 8 | uint8_t(shifted ? cap->shifted : cap->normal));
}

uint16_t CharacterKey(uint8_t character) {
    switch (character) {
    case 0x00: return 0x0300;
    case 0x08: return 0x0E08;
    case 0x09: return 0x0F09;
    case 0x0A: return 0x1C0A;  // Ctrl+Enter
    case 0x0D: return kEnter;
    case 0x1B: return kEscape;
    case 0x1C: return 0x2B1C;
    case 0x1D: return 0x1B1D;
    case 0x1E: return 0x071E;
    case 0x1F: return 0x0C1F;
    case 0x7F: return 0x0E08;  // what terminals send for Backspace
    default: break;
    }
    if (character >= 0x01 && character <= 0x1A) {
        const KeyCap* cap = nullptr;
        for (const KeyCap& candidate : kKeyCaps)
            if (candidate.normal == char('a' + character - 1)) cap = &candidate;
        return uint16_t(cap->scan << 8 | character);
    }
    for (const KeyCap& cap : kKeyCaps)
        if (cap.normal == char(character) || cap.shifted == char(character))
            return uint16_t(cap.scan << 8 | character);
    return kNone;
}

uint16_t CursorKey(Cursor key, Modifiers modifiers) {
    uint8_t scan = uint8_t(key);
    if (modifiers.alt) return uint16_t((scan + 0x50) << 8);
    if (modifiers.ctrl)
        for (const CtrlCursor& entry : kCtrlCursors)
            if (entry.key == key) return uint16_t(entry.scan << 8);
    return uint16_t(scan << 8);
}

uint16_t FunctionKey(int number, Modifiers modifiers) {
    if (number < 1 || number > 12) return kNone;
    if (number <= 10) {
        uint8_t scan = uint8_t(0x3B + number - 1);
        if (modifiers.alt) scan = uint8_t(0x68 + number - 1);
        else if (modifiers.ctrl) scan = uint8_t(0x5E + number - 1);
        else if (modifiers.shift) scan = uint8_t(0x54 + number - 1);
        return uint16_t(scan << 8);
    }
    uint8_t scan = uint8_t(0x85 + number - 11);
    if (modifiers.alt) scan = uint8_t(scan + 6);
    else if (modifiers.ctrl) scan = uint8_t(scan + 4);
    else if (modifiers.shift) scan = uint8_t(scan + 2);
    return uint16_t(scan << 8);
}

uint16_t KeypadKey(uint8_t scan, Modifiers modifiers, bool num_lock) {
    switch (scan) {
    case 0x37: return 0x372A;
    case 0x4A: return 0x4A2D;
    case 0x4E: return 0x4E2B;
    default: break;
    }
    static const char kDigits[] = "789-456+1230.";  // scan codes 47h to 53h
    if (scan < 0x47 || scan > 0x53) return kNone;
    char digit = kDigits[scan - 0x47];
    if (num_lock != modifiers.shift && !modifiers.ctrl && !modifiers.alt)
        return uint16_t(scan << 8 | uint8_t(digit));
    if (scan == 0x4C) return kNone;  // the 5 in the middle does nothing without Num Lock
    return CursorKey(Cursor(scan), modifiers);
}

}  // namespace host::keyboard
