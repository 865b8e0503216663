// Keystrokes: the terminal's bytes, the window's keys, and the BIOS buffer they go into.
#include <signal.h>

#include <string>
#include <vector>

#include "platform/host_pc/keyboard/keyboard.h"
#include "platform/host_pc/keyboard/sdl_keys.h"
#include "platform/host_pc/keyboard/terminal_keys.h"
#include "vga_fixture.h"

using namespace host::board;
using namespace host::machine;

namespace {

using Keys = std::vector<uint16_t>;

Keys Decode(const std::string& bytes) {
    return host::keyboard::DecodeTerminalBytes(reinterpret_cast<const uint8_t*>(bytes.data()),
                                           bytes.size());
}

TEST(TerminalKeys, BytesBecomeBiosKeystrokes) {
    struct Case {
        Keys expected;
        std::string bytes;
    } cases[] = {
        // characters and control codes
        {{0x1E61}, "a"},
        {{0x1E41}, "A"},
        {{0x0221}, "!"},
        {{0x3920}, " "},
        {{0x1C0D}, "\r"},
        {{0x0E08}, "\x7f"},
        {{0x0F09}, "\t"},
        {{0x2E03}, "\x03"},  // Ctrl+C: an ordinary key
        {{0x1E01}, "\x01"},
        {{0x1E61, 0x3062, 0x2E63}, "abc"},
        // Esc alone, and twice
        {{0x011B}, "\x1b"},
        {{0x011B, 0x011B}, "\x1b\x1b"},
        // cursor and function keys
        {{0x4800}, "\x1b[A"},
        {{0x5000}, "\x1bOB"},
        {{0x4B00, 0x4D00}, "\x1b[D\x1b[C"},
        {{0x4700}, "\x1b[H"},
        {{0x4F00}, "\x1b[4~"},
        {{0x4900}, "\x1b[5~"},
        {{0x5300}, "\x1b[3~"},
        {{0x3B00}, "\x1bOP"},
        {{0x3C00}, "\x1b[[B"},   // Linux console F2
        {{0x3F00}, "\x1b[15~"},  // F5
        {{0x4400}, "\x1b[21~"},  // F10
        {{0x8600}, "\x1b[24~"},  // F12
        {{0x5400}, "\x1b[1;2P"},  // Shift+F1
        {{0x7300}, "\x1b[1;5D"},  // Ctrl+Left
        // Alt+key, UTF-8 as code page 437 with scan code 0
        {{0x1E00}, "\x1b" "a"},
        {{0x0084}, "\xc3\xa4"},   // ä
        {{0x00E1}, "\xc3\x9f"},   // ß
        {{0x00C9}, "\xe2\x95\x94"},  // ╔
        {{}, "\xe2\x82\xac"},     // € has no code page 437 form
        {{}, "\x1b[200~"},         // unknown sequence
    };
    for (const Case& c : cases) EXPECT_EQ(c.expected, Decode(c.bytes)) << "bytes: " << c.bytes.substr(1);
}

TEST(WindowKeys, KeysBecomeBiosKeystrokes) {
    struct Case {
        uint16_t expected;
        SDL_Scancode scancode;
        uint16_t modifiers;
    } cases[] = {
        {0x1E61, SDL_SCANCODE_A, KMOD_NONE},
        {0x1E41, SDL_SCANCODE_A, KMOD_LSHIFT},
        {0x1E41, SDL_SCANCODE_A, KMOD_CAPS},
        {0x1E61, SDL_SCANCODE_A, KMOD_CAPS | KMOD_RSHIFT},
        {0x1E01, SDL_SCANCODE_A, KMOD_LCTRL},
        {0x1E00, SDL_SCANCODE_A, KMOD_LALT},
        {0x2E03, SDL_SCANCODE_C, KMOD_LCTRL},
        {0x0231, SDL_SCANCODE_1, KMOD_NONE},
        {0x0340, SDL_SCANCODE_2, KMOD_LSHIFT},
        {0x7800, SDL_SCANCODE_1, KMOD_LALT},
        {0x1C0D, SDL_SCANCODE_RETURN, KMOD_NONE},
        {0x1C0D, SDL_SCANCODE_KP_ENTER, KMOD_NONE},
        {0x011B, SDL_SCANCODE_ESCAPE, KMOD_NONE},
        {0x0E08, SDL_SCANCODE_BACKSPACE, KMOD_NONE},
        {0x0F00, SDL_SCANCODE_TAB, KMOD_LSHIFT},
        {0x3920, SDL_SCANCODE_SPACE, KMOD_NONE},
        {0x3B00, SDL_SCANCODE_F1, KMOD_NONE},
        {0x5E00, SDL_SCANCODE_F1, KMOD_LCTRL},
        {0x4400, SDL_SCANCODE_F10, KMOD_NONE},
        {0x8500, SDL_SCANCODE_F11, KMOD_NONE},
        {0x8600, SDL_SCANCODE_F12, KMOD_NONE},
        {0x4800, SDL_SCANCODE_UP, KMOD_NONE},
        {0x5300, SDL_SCANCODE_DELETE, KMOD_NONE},
        {0x7700, SDL_SCANCODE_HOME, KMOD_RCTRL},
        {0x4737, SDL_SCANCODE_KP_7, KMOD_NUM},
        {0x4700, SDL_SCANCODE_KP_7, KMOD_NONE},
        {0x372A, SDL_SCANCODE_KP_MULTIPLY, KMOD_NONE},
        {0x565C, SDL_SCANCODE_NONUSBACKSLASH, KMOD_NONE},
        // no keystroke
        {0xFFFF, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT},
        {0xFFFF, SDL_SCANCODE_RCTRL, KMOD_RCTRL},
        {0xFFFF, SDL_SCANCODE_LALT, KMOD_LALT},
        {0xFFFF, SDL_SCANCODE_CAPSLOCK, KMOD_NONE},
        {0xFFFF, SDL_SCANCODE_PAUSE, KMOD_NONE},
        {0xFFFF, SDL_SCANCODE_KP_5, KMOD_NONE},
    };
    for (const Case& c : cases) {
        host::keyboard::WindowKey key = host::keyboard::FromSdlKey(c.scancode, c.modifiers);
        EXPECT_FALSE(key.is_break);
        EXPECT_EQ(c.expected, key.keystroke) << "scancode " << int(c.scancode) << " mod " << c.modifiers;
    }
}

TEST(WindowKeys, CtrlPauseAndCtrlScrollLockAreBreak) {
    EXPECT_TRUE(host::keyboard::FromSdlKey(SDL_SCANCODE_PAUSE, KMOD_LCTRL).is_break);
    EXPECT_TRUE(host::keyboard::FromSdlKey(SDL_SCANCODE_SCROLLLOCK, KMOD_RCTRL).is_break);
    EXPECT_FALSE(host::keyboard::FromSdlKey(SDL_SCANCODE_SCROLLLOCK, KMOD_NONE).is_break);
}

class KeyboardBuffer : public VgaTest {};

TEST_F(KeyboardBuffer, HoldsFifteenKeystrokesInOrderAndDropsMore) {
    for (uint16_t k = 1; k <= 16; ++k) EXPECT_EQ(k <= 15, host::keyboard::PushKeystroke(uint16_t(0x1E00 + k)));
    Start("key=start");  // so that reads never wait; the buffer is started afresh too
    for (uint16_t k = 1; k <= 3; ++k) host::keyboard::PushKeystroke(uint16_t(0x1000 + k));
    EXPECT_TRUE(BiosKeystrokeWaiting());
    EXPECT_EQ(0x1001, BiosReadKeystroke());
    EXPECT_EQ(0x1002, BiosReadKeystroke());
    EXPECT_EQ(0x1003, BiosReadKeystroke());
    EXPECT_EQ(0x1C0D, BiosReadKeystroke());  // the capture's key, offered after those
    EXPECT_FALSE(BiosKeystrokeWaiting());
}

// Ctrl+Break: the buffer emptied, the empty keystroke 0000h, and the break flag.
TEST_F(KeyboardBuffer, BreakEmptiesTheBufferAndLeavesTheEmptyKeystroke) {
    Start("key=start");
    host::keyboard::PushKeystroke(0x1E61);
    host::keyboard::PushBreak();
    EXPECT_TRUE(BreakFlagTake());
    EXPECT_TRUE(BiosKeystrokeWaiting());
    EXPECT_EQ(0x0000, BiosReadKeystroke());
}

TEST_F(KeyboardBuffer, ASignalTurnsIntoBreakAtTheNextKeyboardQuestion) {
    Start("frames=10");
    host::board::GraphicsModeEntered();
    host::keyboard::NoteBreakSignal();
    EXPECT_TRUE(BiosKeystrokeWaiting());
    EXPECT_EQ(0x0000, BiosReadKeystroke());
    EXPECT_TRUE(BreakFlagTake());
    host::board::GraphicsModeLeft();
}

// With nothing that could ever press a key, a key read does not hang.
TEST_F(KeyboardBuffer, NoKeyboardAtAllReadsEnterAtOnce) {
    EXPECT_FALSE(BiosKeystrokeWaiting());
    EXPECT_EQ(0x1C0D, BiosReadKeystroke());
}

}  // namespace

namespace {

// A key source as a window or a terminal is one: keys it brings when asked, and whether more
// can come.
class ScriptedKeys : public host::keyboard::KeySource {
public:
    void PollInput() override {
        ++polls;
        if (!pending.empty()) {
            host::keyboard::PushKeystroke(pending.front());
            pending.erase(pending.begin());
        }
    }
    bool HasKeyboard() const override { return can_come; }

    std::vector<uint16_t> pending;
    bool can_come = true;
    int polls = 0;
};

// The keyboard takes keys only from the source it is handed, and a read waits (a retrace at a
// time) only while that source says keys can still come.
TEST_F(KeyboardBuffer, KeysComeFromTheSourceItIsHanded) {
    Start("frames=100000");
    host::board::GraphicsModeEntered();  // the capture's sink paces the waits
    ScriptedKeys keys;
    keys.pending = {0x1E61, 0x3062};
    host::keyboard::SetKeySource(&keys);
    EXPECT_TRUE(BiosKeystrokeWaiting());
    EXPECT_EQ(0x1E61, BiosReadKeystroke());
    EXPECT_EQ(0x3062, BiosReadKeystroke());
    int polls = keys.polls;
    keys.can_come = false;
    EXPECT_EQ(0x1C0D, BiosReadKeystroke());  // none can come: Enter, without waiting
    EXPECT_EQ(polls + 1, keys.polls);
    host::keyboard::SetKeySource(nullptr);
    EXPECT_FALSE(BiosKeystrokeWaiting());
    EXPECT_EQ(polls + 1, keys.polls);
    host::board::GraphicsModeLeft();
}

}  // namespace
