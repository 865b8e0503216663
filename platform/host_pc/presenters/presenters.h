// The monitor of the host PC: the ways of showing the mode 13h picture at each retrace, each a
// frame sink of the VGA (vga/frame_sink.h). The machine's session (machine/session.h) says which
// and makes it when mode 13h is set: capture files (capture.cpp), an SDL2 window (window.cpp,
// with display.cpp and sdl_library.h), or the terminal the program runs in (terminal.cpp, cells
// from terminal_layout.h). The window and the terminal are also the keyboard's key source.
#pragma once

#include <memory>

#include "platform/host_pc/capture/capture.h"
#include "platform/host_pc/keyboard/key_source.h"
#include "platform/host_pc/vga/frame_sink.h"
#include "platform/host_pc/vga/vga.h"

namespace host::presenters {

using vga::FramePixels;
using vga::DacEntries;
using vga::Scale6To8;
using vga::kWidth;
using vga::kHeight;

// A picture that keys are typed into: a window or a terminal.
class InteractivePresenter : public vga::FrameSink, public keyboard::KeySource {};

std::unique_ptr<vga::FrameSink> MakeCapturePresenter(const capture::CaptureOptions& options);

// True when SDL2 starts its video with a display server behind it; its off-screen and dummy
// drivers count only when SDL_VIDEODRIVER names them (display.cpp). SDL's video then stays up
// for the window until CloseWindowSystem.
bool WindowAvailable();
std::unique_ptr<InteractivePresenter> MakeWindowPresenter();  // nullptr when no window opens
void CloseWindowSystem();

std::unique_ptr<InteractivePresenter> MakeTerminalPresenter();

}  // namespace host::presenters
