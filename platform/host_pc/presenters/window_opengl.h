// What serves OpenGL to the window: a graphics card, or a rasteriser on the CPU. Asked before a
// renderer is made where the display can tell, because a software rasteriser's first context
// starts a pool of threads that stays until the display connection closes.
#pragma once

#include <SDL.h>

namespace host::presenters {

enum class OpenGlDriver { kUnknown, kHardware, kSoftware };

// The X server's OpenGL driver for the window's screen as Mesa's GLX describes it
// (GLX_MESA_query_renderer), asked without a context; kUnknown elsewhere (another video
// driver, no libGL, a GLX without that extension).
OpenGlDriver DisplayOpenGlDriver(SDL_Window* window);

// Whether a renderer's pixels are made by the CPU: SDL's own software renderer, or OpenGL
// served by a software rasteriser (asked of the renderer's context).
bool RendererDrawsInSoftware(SDL_Renderer* renderer);

// True when an OpenGL renderer string names a driver that rasterises on the CPU.
bool SoftwareRasteriser(const char* gl_renderer);

}  // namespace host::presenters
