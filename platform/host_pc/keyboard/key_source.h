// Where the BIOS keyboard buffer's keystrokes come from: a window's key events, a terminal's
// bytes, or a capture run's one key. The machine hands the keyboard its source for the session
// (machine/graphics.cpp); the keyboard knows only this.
#pragma once

namespace host::keyboard {

class KeySource {
public:
    virtual ~KeySource() = default;
    // Feeds the keystrokes that have come into the BIOS buffer (PushKeystroke, PushBreak).
    virtual void PollInput() = 0;
    // Whether keystrokes can still come (else a blocking key read would wait for ever).
    virtual bool HasKeyboard() const { return true; }
};

}  // namespace host::keyboard
