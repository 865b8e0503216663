// The BIOS keyboard buffer behind int 16h, filled by whatever shows the picture.
//
//   int 16h AH=01h  ZF clear when a keystroke is waiting (it stays in the buffer)
//   int 16h AH=00h  AX = the keystroke, taken from the buffer; waits for one
//
// A keystroke is (scan code << 8) | character code, as the PC BIOS stores it in its ring of 16
// words at 0040:001Eh, which holds 15. Sources: the window's key events, the terminal's bytes,
// and in a capture run the one Enter key that ends the run. Before mode 13h is set and after it
// is left nothing reads a keyboard, except that a capture run may have its key waiting at start.
#include <signal.h>

#include "keyboard.h"
#include "platform/host/capture/capture.h"
#include "platform/host/presenters/presenters.h"
#include "platform/host/vga/vga.h"

namespace host::vga {
namespace {

constexpr int kSlots = 16;
constexpr uint16_t kEnter = 0x1C0D;

struct Buffer {
    uint16_t slots[kSlots];
    int head = 0;  // next to take
    int tail = 0;  // next free
    bool capture_key_given = false;
    bool polled_before = false;
    uint64_t activity_at_poll = 0;
};

Buffer& State() {
    static Buffer buffer;
    return buffer;
}

volatile sig_atomic_t break_signalled = 0;

bool Empty() { return State().head == State().tail; }

// The capture run's key: waiting from the start, or arriving as frame N goes on the screen.
void OfferCaptureKey() {
    const CaptureOptions* capture = Capture();
    Buffer& buffer = State();
    if (capture == nullptr || buffer.capture_key_given) return;
    bool due = capture->key_at_start ||
               (ActivePresenter() != nullptr && RetracesBegun() >= capture->frames);
    if (!due) return;
    buffer.capture_key_given = true;
    PushKeystroke(kEnter);
}

void Fill() {
    TakePendingBreak();
    if (Presenter* presenter = ActivePresenter()) presenter->PollInput();
    OfferCaptureKey();
}

bool KeysCanCome() {
    if (const CaptureOptions* capture = Capture()) {
        if (State().capture_key_given) return false;
        return capture->key_at_start || ActivePresenter() != nullptr;
    }
    Presenter* presenter = ActivePresenter();
    return presenter != nullptr && presenter->HasKeyboard();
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
// clock on, so the run's key comes in the end).
bool KeystrokeWaiting() {
    Buffer& buffer = State();
    SpendBusTime();
    uint64_t call = NoteActivity();
    bool repeated = buffer.polled_before && buffer.activity_at_poll + 1 == call;
    buffer.polled_before = true;
    buffer.activity_at_poll = call;

    Fill();
    CatchUpRetraces();
    if (Empty() && repeated && KeysCanCome()) {
        WaitForNextRetrace();
        Fill();
    }
    return !Empty();
}

uint16_t ReadKeystroke() {
    SpendBusTime();
    NoteActivity();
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
