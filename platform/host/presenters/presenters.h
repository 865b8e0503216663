// The ways of showing the mode 13h picture: capture files, an SDL2 window, a terminal.
#pragma once

#include <stdint.h>

#include <memory>

#include "platform/host/capture/capture.h"
#include "platform/host/vga/vga.h"

namespace host::vga {

// A 6-bit DAC component as an 8-bit colour value (0 -> 0, 63 -> 255).
inline uint8_t Scale6To8(uint8_t component) { return uint8_t(component << 2 | component >> 4); }

std::unique_ptr<Presenter> MakeCapturePresenter(const CaptureOptions& options);

// True when an SDL2 video driver starts: a display server is named (DISPLAY, WAYLAND_DISPLAY)
// or a driver is asked for by SDL_VIDEODRIVER. Asked once; SDL stays up for the window.
bool WindowAvailable();
std::unique_ptr<Presenter> MakeWindowPresenter();  // nullptr when no window opens
void CloseWindowSystem();

// True when standard output is a terminal that can show colours (TERM set, not "dumb").
bool TerminalAvailable();
std::unique_ptr<Presenter> MakeTerminalPresenter();

}  // namespace host::vga
