// The BIOS keyboard buffer behind int 16h, filled by whatever shows the picture.
//
//   int 16h AH=01h  ZF clear when a keystroke is waiting (it stays in the buffer)
//   int 16h AH=00h  AX = the keystroke, taken from the buffer; waits for one
//
// A keystroke is (scan code << 8) | character code, as the PC BIOS stores it in its ring of 16
// words at 0040:001Eh, which holds 15. Where keystrokes come from is the session's choice
// (presenters/session.h): the window's key events or the terminal's bytes, through the
// presenter, or in a capture run the one Enter key that ends the run. Before mode 13h is set and
// after it is left nothing reads a keyboard, except that a capture run may have its key waiting
// at start.
#include <signal.h>

#include "keyboard.h"
#include "pc_keys.h"
#include "platform/host_pc/presenters/presenters.h"
#include "platform/host_pc/machine/session.h"
#include "platform/host_pc/vga/vga.h"

namespace host::vga {
namespace {

constexpr int kSlots = 16;
using keys::kEnter;

struct Buffer {
    uint16_t slots[kSlots];
    int head = 0;  // next to take
    int tail = 0;  // next free
    bool capture_key_given = false;
    bool polled_before = false;
    uint64_t access_after_poll = 0;  // the bus's count when the last question was answered
};

Buffer& State() {
    static Buffer buffer;
    return buffer;
}

volatile sig_atomic_t break_signalled = 0;

bool Empty() { return State().head == State().tail; }

// The capture run's key: waiting from the start, or arriving as frame N goes on the screen.
void OfferCaptureKey() {
    const Session& session = CurrentSession();
    Buffer& buffer = State();
    if (session.keys != Keys::kCapture || buffer.capture_key_given) return;
    bool due = session.capture.key_at_start ||
               (ActivePresenter() != nullptr && RetracesBegun() >= session.capture.frames);
    if (!due) return;
    buffer.capture_key_given = true;
    PushKeystroke(kEnter);
}

void Fill() {
    if (Presenter* presenter = ActivePresenter()) presenter->PollInput();
    OfferCaptureKey();
}

bool KeysCanCome() {
    const Session& session = CurrentSession();
    Presenter* presenter = ActivePresenter();
    switch (session.keys) {
    case Keys::kCapture:
        return !State().capture_key_given &&
               (session.capture.key_at_start || presenter != nullptr);
    case Keys::kPresenter: return presenter != nullptr && presenter->HasKeyboard();
    case Keys::kNone: break;
    }
    return false;
}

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

void TakePendingBreak() {
    if (!break_signalled) return;
    break_signalled = 0;
    PushBreak();
}

}  // namespace host::vga

namespace host {

using namespace host::vga;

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

}  // namespace host
