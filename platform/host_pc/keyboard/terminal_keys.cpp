// Keystrokes from a raw terminal's bytes.
#include "terminal_keys.h"

#include "host_common/cp437.h"
#include "pc_keys.h"

namespace host::keyboard {
namespace {

constexpr uint8_t kEsc = 0x1B;

// xterm's modifier parameter: 1 + shift 1 + alt 2 + ctrl 4.
Modifiers FromParameter(int parameter) {
    Modifiers modifiers;
    if (parameter > 1) {
        int bits = parameter - 1;
        modifiers.shift = (bits & 1) != 0;
        modifiers.alt = (bits & 2) != 0;
        modifiers.ctrl = (bits & 4) != 0;
    }
    return modifiers;
}

// The keystroke of "ESC [ parameters final".
uint16_t CsiKey(int first, int second, uint8_t final_byte) {
    Modifiers modifiers = FromParameter(second);
    switch (final_byte) {
    case 'A': return CursorKey(Cursor::Up, modifiers);
    case 'B': return CursorKey(Cursor::Down, modifiers);
    case 'C': return CursorKey(Cursor::Right, modifiers);
    case 'D': return CursorKey(Cursor::Left, modifiers);
    case 'H': return CursorKey(Cursor::Home, modifiers);
    case 'F': return CursorKey(Cursor::End, modifiers);
    case 'P': return FunctionKey(1, modifiers);
    case 'Q': return FunctionKey(2, modifiers);
    case 'R': return FunctionKey(3, modifiers);
    case 'S': return FunctionKey(4, modifiers);
    case 'Z': return 0x0F00;  // Shift+Tab
    case '~': break;
    default: return kNone;
    }
    // VT220 key numbers
    switch (first) {
    case 1: case 7: return CursorKey(Cursor::Home, modifiers);
    case 2: return CursorKey(Cursor::Insert, modifiers);
    case 3: return CursorKey(Cursor::Delete, modifiers);
    case 4: case 8: return CursorKey(Cursor::End, modifiers);
    case 5: return CursorKey(Cursor::PageUp, modifiers);
    case 6: return CursorKey(Cursor::PageDown, modifiers);
    case 11: case 12: case 13: case 14: case 15: return FunctionKey(first - 10, modifiers);
    case 17: case 18: case 19: case 20: case 21: return FunctionKey(first - 11, modifiers);
    case 23: case 24: return FunctionKey(first - 12, modifiers);
    default: return kNone;
    }
}

// The keystroke of "ESC O final" (application cursor and keypad modes).
uint16_t Ss3Key(uint8_t final_byte) {
    Modifiers none;
    switch (final_byte) {
    case 'A': return CursorKey(Cursor::Up, none);
    case 'B': return CursorKey(Cursor::Down, none);
    case 'C': return CursorKey(Cursor::Right, none);
    case 'D': return CursorKey(Cursor::Left, none);
    case 'H': return CursorKey(Cursor::Home, none);
    case 'F': return CursorKey(Cursor::End, none);
    case 'P': case 'Q': case 'R': case 'S': return FunctionKey(final_byte - 'P' + 1, none);
    case 'M': return kEnter;
    default: break;
    }
    if (final_byte >= 'p' && final_byte <= 'y')
        return CharacterKey(uint8_t('0' + final_byte - 'p'));
    return kNone;
}

// Length of the UTF-8 character starting with lead, 0 if lead cannot start one.
size_t Utf8Length(uint8_t lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

}  // namespace

std::vector<uint16_t> DecodeTerminalBytes(const uint8_t* bytes, size_t count) {
    std::vector<uint16_t> keystrokes;
    auto add = [&](uint16_t keystroke) {
        if (keystroke != kNone) keystrokes.push_back(keystroke);
    };
    size_t i = 0;
    while (i < count) {
        uint8_t byte = bytes[i];
        if (byte == kEsc) {
            if (i + 1 == count || bytes[i + 1] == kEsc) {
                add(kEscape);
                i += 1;
            } else if (bytes[i + 1] == '[') {
                size_t j = i + 2;
                bool console_f_key =
                    j + 1 < count && bytes[j] == '[' && bytes[j + 1] >= 'A' && bytes[j + 1] <= 'E';
                if (console_f_key) {  // the Linux console's F1 to F5
                    add(FunctionKey(bytes[j + 1] - 'A' + 1, Modifiers{}));
                    i = j + 2;
                    continue;
                }
                int parameters[2] = {0, 0};
                int which = 0;
                while (j < count && ((bytes[j] >= '0' && bytes[j] <= '9') || bytes[j] == ';')) {
                    if (bytes[j] == ';') which = 1;
                    else if (parameters[which] < 1000)
                        parameters[which] = parameters[which] * 10 + (bytes[j] - '0');
                    ++j;
                }
                if (j < count) add(CsiKey(parameters[0], parameters[1], bytes[j]));
                i = j + 1;
            } else if (bytes[i + 1] == 'O' && i + 2 < count) {
                add(Ss3Key(bytes[i + 2]));
                i += 3;
            } else if (bytes[i + 1] < 0x80) {
                // Alt+key: the key's scan code and no character
                uint16_t plain = CharacterKey(bytes[i + 1]);
                Modifiers alt{false, false, true};
                uint16_t with_alt =
                    plain == kNone ? kNone : TypewriterKey(uint8_t(plain >> 8), alt, false);
                add(with_alt != kNone ? with_alt : plain);
                i += 2;
            } else {
                add(kEscape);
                i += 1;
            }
        } else if (byte < 0x80) {
            add(CharacterKey(byte));
            i += 1;
        } else {
            size_t length = Utf8Length(byte);
            if (length == 0 || i + length > count) {
                i += 1;  // not a character: dropped
                continue;
            }
            uint32_t code_point = byte & (0x7F >> length);
            bool valid = true;
            for (size_t k = 1; k < length; ++k) {
                valid = valid && (bytes[i + k] & 0xC0) == 0x80;
                code_point = code_point << 6 | (bytes[i + k] & 0x3F);
            }
            int code = valid ? cp437::FromUnicode(code_point) : -1;
            if (code > 0) add(uint16_t(code));
            i += valid ? length : 1;
        }
    }
    return keystrokes;
}

}  // namespace host::keyboard
