// How frames reach an SDL2 window: scaled by an SDL renderer (a graphics card's, or the one a
// sysop forces), or by us straight into the window's surface when the machine would only
// scale them in software anyway.
#pragma once

#include <memory>

#include <SDL.h>

#include "window_picture.h"

namespace host::presenters {

class WindowOutput {
public:
    virtual ~WindowOutput() = default;
    // The pixel format the picture's colours are to be in; nullptr while there is nothing to
    // draw into (no surface for the window's present size).
    virtual const SDL_PixelFormat* Format() = 0;
    // Shows the rows of the picture that changed, or all of it and the black bars when whole
    // (the first frame, the window exposed or resized). Returns false when the output needs
    // the whole picture next time (its pixels were lost).
    virtual bool Show(const WindowPicture& picture, bool whole) = 0;
};

// The way of presenting that this machine serves best. The sysop's SDL_RENDER_DRIVER (in the
// environment) picks a renderer, SDL_FRAMEBUFFER_ACCELERATION the window surface, accelerated
// as it says. Otherwise a renderer of SDL's choosing is used unless OpenGL is served by a
// software rasteriser (asked of the display first, else of the renderer); then the window
// surface, which SDL is told not to pass through OpenGL. Call it while the window is still
// hidden: making a renderer may create the window anew.
std::unique_ptr<WindowOutput> ChooseWindowOutput(SDL_Window* window);

}  // namespace host::presenters
