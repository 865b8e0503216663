// The session of the host PC's graphics side: what shows the mode 13h picture, which clock paces
// the retraces and where keystrokes come from. It is chosen once, when the machine starts, from
// the environment, and the machine sets the graphics side up by it (graphics.cpp): the VGA's
// clock and frame sink, the keyboard's key source. None of those asks the session itself.
//
//   shown      when                                   clock            keys
//   capture    PC_CAPTURE is set (capture.h)          virtual          Enter: waiting at start
//                                                                       (key=start) or once
//                                                                       frame N is up
//   window     a display server answers SDL2          real             the window's key events
//   terminal   standard output is a terminal whose    real             the terminal's bytes
//              TERM is set and not "dumb"
//   door       the intro's --door (door/), started    real             the caller's bytes
//              by its front end, never chosen here
//   nothing    none of these: int 10h AX=1A00h        real             none: a key read returns
//              finds no VGA                                             Enter
//
// Virtual time moves only as the program waits and reads devices (vga/status.cpp), so a capture
// runs as fast as the frames can be written and gives the same frames on any host.
#pragma once

#include <stdint.h>

#include <string>

#include "platform/host_pc/capture/capture.h"
#include "platform/host_pc/vga/vga.h"

namespace host::machine {

enum class Shown : uint8_t { kNothing, kCapture, kWindow, kTerminal, kDoor };
enum class Keys : uint8_t { kNone, kCapture, kPresenter };

struct Session {
    Shown shown = Shown::kNothing;
    vga::Clock clock = vga::Clock::kReal;
    Keys keys = Keys::kNone;
    // A window that does not open after all: the terminal takes over when it could.
    bool terminal_if_no_window = false;
    capture::CaptureOptions capture;  // when shown is kCapture
};

// What the session is chosen from.
struct SessionEnvironment {
    std::string capture;             // PC_CAPTURE
    bool display_named = false;      // DISPLAY, WAYLAND_DISPLAY or SDL_VIDEODRIVER not empty
    bool output_is_terminal = false; // standard output
    std::string term;                // TERM
};
// This process's environment and standard output.
SessionEnvironment ProcessEnvironment();

// The capture when PC_CAPTURE is set; else a window when a display is named and SDL2 finds a
// display server behind it (WindowAvailable, presenters/presenters.h); else the terminal; else nothing.
// false with error when PC_CAPTURE cannot be read.
bool ChooseSession(const SessionEnvironment& environment, Session& session, std::string& error);

// The session of this run.
const Session& CurrentSession();
void SetSession(const Session& session);

// The door's session (door/), once the front end has started the door: the caller's terminal
// shows the picture and brings the keys, on the real clock.
void UseDoorSession();

// For tests: the session of a capture with this setting ("": nothing shown), and the graphics
// side started afresh (clock, keys, frame sink, mode). A malformed setting fails the test run.
void ResetGraphicsForTesting(const char* capture_setting);

}  // namespace host::machine
