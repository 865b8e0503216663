// Whether a window can be shown: SDL2's video started with a display server behind it.
//
// When the display it was told of does not answer (an old DISPLAY of an SSH or tmux session),
// SDL quietly falls back on drivers that show nothing: "offscreen", "dummy", or "evdev" (dummy
// with the console's input). A window there is never seen and takes no keys, so those count as
// no display, unless SDL_VIDEODRIVER asks for one of them by name (a test that wants the window
// without a screen).
#include <stdlib.h>
#include <strings.h>
#include <sys/stat.h>

#include <SDL.h>

#include <string>

#include "presenters.h"
#include "sdl_library.h"

using namespace host::board;

namespace host::presenters {
namespace {

constexpr const char* kDriversShowingNothing[] = {"offscreen", "dummy", "evdev"};

bool video_up = false;

// SDL_VIDEODRIVER holds one driver's name or several, separated by commas.
bool AskedForByName(const char* driver) {
    const char* asked = getenv("SDL_VIDEODRIVER");
    std::string list = asked != nullptr ? asked : "";
    for (size_t start = 0; start <= list.size();) {
        size_t comma = list.find(',', start);
        if (comma == std::string::npos) comma = list.size();
        if (strcasecmp(list.substr(start, comma - start).c_str(), driver) == 0) return true;
        start = comma + 1;
    }
    return false;
}

bool ShowsSomething(const char* driver) {
    for (const char* none : kDriversShowingNothing)
        if (strcasecmp(driver, none) == 0) return AskedForByName(driver);
    return true;
}

// A Wayland compositor answers only at its socket: WAYLAND_DISPLAY itself when it is a path,
// else that name in XDG_RUNTIME_DIR (the default name "wayland-0" when it is unset).
bool WaylandSocketThere() {
    const char* name = getenv("WAYLAND_DISPLAY");
    std::string socket = name != nullptr && *name != 0 ? name : "wayland-0";
    if (socket[0] != '/') {
        const char* folder = getenv("XDG_RUNTIME_DIR");
        if (folder == nullptr || *folder == 0) return false;
        socket = std::string(folder) + "/" + socket;
    }
    struct stat st;
    return stat(socket.c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

}  // namespace

bool WindowAvailable() {
    if (video_up) return true;
    if (!OpenSdlLibrary()) return false;
    // Signals stay ours: SIGINT is the PC's Ctrl+Break, not a request to quit.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Without a compositor's socket SDL's Wayland driver would still be asked first, and
    // libwayland complains on standard error when no runtime folder is set (cron, an SSH
    // session): only X11 is tried then, unless the sysop names a driver.
    if (getenv("SDL_VIDEODRIVER") == nullptr && !WaylandSocketThere()) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || !ShowsSomething(driver)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    video_up = true;
    return true;
}

void CloseWindowSystem() {
    if (video_up) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    video_up = false;
}

}  // namespace host::presenters
