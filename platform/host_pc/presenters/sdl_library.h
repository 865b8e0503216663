// SDL2, opened when a window is first tried rather than linked to the program. Linked, SDL and
// the fifty-odd libraries it needs (X11, Wayland, PulseAudio, D-Bus, ...) would be loaded into
// every run, which costs more start-up than the whole intro takes without a window.
//
// sdl_library.cpp defines the SDL functions that the window presenter and the display probe
// call, each handing the call on to the library's own function of that name; a function of SDL
// that is used anywhere else in platform/host_pc/ must be added to its list.
#pragma once

namespace host::presenters {

// Loads libSDL2-2.0.so.0 and finds every function of the list; false, with nothing loaded, when
// the library or one of the functions is not there. Asked again, it answers the same. No SDL
// function may be called before it has said true.
bool OpenSdlLibrary();

}  // namespace host::presenters
