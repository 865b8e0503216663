// The BIOS keyboard buffer behind int 16h, filled by whatever shows the picture.
//
//   int 16h AH=01h  ZF clear when a keystroke is waiting (it stays in the buffer)
//   int 16h AH=00h  AX = the keystroke, taken from the buffer; waits for one
//
// A keystroke is (scan code << 8) | character code, as the PC BIOS stores it in its ring of 16
// words at 0040:001Eh, which holds 15. Keystrokes come from the key source that the machine
// hands over for the session (key_source.h): the window's key events or the terminal's bytes
// while mode 13h is shown, or in a capture run the one Enter key that ends the run.
#include <signal.h>

#include "keyboard.h"
#include "pc_keys.h"
#include "platform/host_pc/vga/vga.h"

using namespace host::board;

namespace host::keyboard {
namespace {

constexpr int kSlots = 16;

struct Buffer {
    uint16_t slots[kSlots];
    int head = 0;  // next to take
    int tail = 0;  // next free
    bool polled_before = false;
    uint64_t access_after_poll = 0;  // the bus's count when the last question was answered
};

Buffer& State() {
    static Buffer buffer;
    return buffer;
}

volatile sig_atomic_t break_signalled = 0;
KeySource* key_source = nullptr;

bool Empty() { return State().head == State().tail; }

void Fill() {
    if (key_source != nullptr) key_source->PollInput();
}

bool KeysCanCome() { return key_source != nullptr && key_source->HasKeyboard(); }

}  // namespace

bool PushKeystroke(uint16_t keystroke) {
    Buffer& buffer = State();
    int next = (buffer.tail + 1) % kSlots;
    if (next == buffer.head) return false;  // full: the PC beeps and drops it
    buffer.slots[buffer.tail] = keystroke;
    buffer.tail = next;
    return true;
}

void ClearKeystrokes() {
    Buffer& buffer = State();
    buffer = Buffer{};
    break_signalled = 0;
}

void PushBreak() {
    Buffer& buffer = State();
    buffer.head = buffer.tail = 0;
    PushKeystroke(0x0000);
    RaiseBreak();
}

void NoteBreakSignal() { break_signalled = 1; }

void SetKeySource(KeySource* source) { key_source = source; }

void TakePendingBreak() {
    if (!break_signalled) return;
    break_signalled = 0;
    PushBreak();
}

}  // namespace host::keyboard

namespace host::board {

using namespace host::keyboard;
using vga::CatchUpRetraces;
using vga::WaitForNextRetrace;

// A program that asks again and again with nothing else in between is waiting for a key: it
// waits until the next retrace instead of spinning (in a capture run that moves the virtual
// clock on, so the run's key comes in the end). The question itself passed the bus in int 16h.
bool KeystrokeWaiting() {
    Buffer& buffer = State();
    bool repeated = buffer.polled_before && buffer.access_after_poll + 1 == LastBusAccess();

    Fill();
    CatchUpRetraces();
    if (Empty() && repeated && KeysCanCome()) {
        WaitForNextRetrace();
        Fill();
    }
    buffer.polled_before = true;
    buffer.access_after_poll = LastBusAccess();
    return !Empty();
}

uint16_t ReadKeystroke() {
    Fill();
    while (Empty()) {
        // Nothing can ever press a key here (no window, no terminal): rather than hang, the
        // host hands over Enter, as if a patient operator had pressed it.
        if (!KeysCanCome()) return kEnter;
        WaitForNextRetrace();
        Fill();
    }
    Buffer& buffer = State();
    uint16_t keystroke = buffer.slots[buffer.head];
    buffer.head = (buffer.head + 1) % kSlots;
    return keystroke;
}

}  // namespace host::board
