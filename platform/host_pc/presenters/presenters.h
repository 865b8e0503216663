// The monitor of the host PC: the ways of showing the mode 13h picture at each retrace. The
// session (session.h) says which; its presenter is made when mode 13h is set: capture files
// (capture.cpp), an SDL2 window (window.cpp, with display.cpp and sdl_library.h), or the
// terminal the program runs in (terminal.cpp, cells from terminal_layout.h). The window and the
// terminal also bring the keys typed into them.
#pragma once

#include <stdint.h>

#include <memory>

#include "platform/host_pc/capture/capture.h"
#include "platform/host_pc/vga/vga.h"

namespace host::vga {

class Presenter {
public:
    virtual ~Presenter() = default;
    // Retraces first to last (counted from 1 since mode 13h was set) have begun; the frame
    // buffer and DAC stand as the program left them when it started to wait.
    virtual void Retraces(uint64_t first, uint64_t last) = 0;
    // Feeds keystrokes into the BIOS buffer (window events, terminal bytes, the capture key).
    virtual void PollInput() {}
    // Whether keystrokes can ever come (else a blocking key read would wait for ever).
    virtual bool HasKeyboard() const { return true; }
    // The program leaves mode 13h or ends: the picture it leaves is the last frame.
    virtual void Finish() {}
};

// The presenter for this mode 13h session, or nullptr when nothing shows the picture.
Presenter* ActivePresenter();

// A 6-bit DAC component as an 8-bit colour value (0 -> 0, 63 -> 255).
inline uint8_t Scale6To8(uint8_t component) { return uint8_t(component << 2 | component >> 4); }

std::unique_ptr<Presenter> MakeCapturePresenter(const CaptureOptions& options);

// True when SDL2 starts its video with a display server behind it; its off-screen and dummy
// drivers count only when SDL_VIDEODRIVER names them (display.cpp). SDL's video then stays up
// for the window until CloseWindowSystem.
bool WindowAvailable();
std::unique_ptr<Presenter> MakeWindowPresenter();  // nullptr when no window opens
void CloseWindowSystem();

std::unique_ptr<Presenter> MakeTerminalPresenter();

}  // namespace host::vga
