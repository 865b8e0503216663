// The SDL2 functions of the host PC, found in libSDL2 when it is opened.
#include "sdl_library.h"

#include <dlfcn.h>

#include <SDL.h>
#include <SDL_syswm.h>

// Every SDL function that platform/host_pc/ calls.
#define PC_SDL_FUNCTIONS(X)                                                                     \
    X(SDL_InitSubSystem) X(SDL_QuitSubSystem) X(SDL_GetCurrentVideoDriver) X(SDL_SetHint)       \
    X(SDL_CreateWindow) X(SDL_DestroyWindow) X(SDL_HideWindow) X(SDL_CreateRenderer)           \
    X(SDL_DestroyRenderer) X(SDL_RenderSetLogicalSize) X(SDL_SetRenderDrawColor)               \
    X(SDL_RenderClear) X(SDL_RenderCopy) X(SDL_RenderPresent) X(SDL_CreateTexture)             \
    X(SDL_DestroyTexture) X(SDL_LockTexture) X(SDL_UnlockTexture) X(SDL_PollEvent)              \
    X(SDL_ShowWindow) X(SDL_SetHintWithPriority) X(SDL_GetWindowSurface)                       \
    X(SDL_UpdateWindowSurface) X(SDL_UpdateWindowSurfaceRects) X(SDL_LockSurface)              \
    X(SDL_UnlockSurface) X(SDL_AllocFormat) X(SDL_FreeFormat) X(SDL_MapRGB)                    \
    X(SDL_UpdateTexture) X(SDL_GetRendererInfo) X(SDL_GetWindowWMInfo)                         \
    X(SDL_GL_GetProcAddress) X(SDL_GL_GetCurrentContext)

namespace host::presenters {
namespace {

constexpr char kLibrary[] = "libSDL2-2.0.so.0";

struct Library {
    bool asked = false;
    void* handle = nullptr;
#define PC_SDL_POINTER(name) decltype(&::name) name = nullptr;
    PC_SDL_FUNCTIONS(PC_SDL_POINTER)
#undef PC_SDL_POINTER
};

Library& Own() {
    static Library library;
    return library;
}

}  // namespace

bool OpenSdlLibrary() {
    Library& library = Own();
    if (library.asked) return library.handle != nullptr;
    library.asked = true;
    void* handle = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return false;
    bool found = true;
#define PC_SDL_FIND(name)                                                      \
    library.name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name)); \
    found = found && library.name != nullptr;
    PC_SDL_FUNCTIONS(PC_SDL_FIND)
#undef PC_SDL_FIND
    if (!found) {
        dlclose(handle);
        library = Library{};
        library.asked = true;
        return false;
    }
    library.handle = handle;
    return true;
}

}  // namespace host::presenters

using host::presenters::Own;

int SDL_InitSubSystem(Uint32 flags) { return Own().SDL_InitSubSystem(flags); }
void SDL_QuitSubSystem(Uint32 flags) { Own().SDL_QuitSubSystem(flags); }
const char* SDL_GetCurrentVideoDriver() { return Own().SDL_GetCurrentVideoDriver(); }
SDL_bool SDL_SetHint(const char* name, const char* value) { return Own().SDL_SetHint(name, value); }
SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
    return Own().SDL_CreateWindow(title, x, y, w, h, flags);
}
void SDL_DestroyWindow(SDL_Window* window) { Own().SDL_DestroyWindow(window); }
void SDL_HideWindow(SDL_Window* window) { Own().SDL_HideWindow(window); }
SDL_Renderer* SDL_CreateRenderer(SDL_Window* window, int index, Uint32 flags) {
    return Own().SDL_CreateRenderer(window, index, flags);
}
void SDL_DestroyRenderer(SDL_Renderer* renderer) { Own().SDL_DestroyRenderer(renderer); }
int SDL_RenderSetLogicalSize(SDL_Renderer* renderer, int w, int h) {
    return Own().SDL_RenderSetLogicalSize(renderer, w, h);
}
int SDL_SetRenderDrawColor(SDL_Renderer* renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    return Own().SDL_SetRenderDrawColor(renderer, r, g, b, a);
}
int SDL_RenderClear(SDL_Renderer* renderer) { return Own().SDL_RenderClear(renderer); }
int SDL_RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source,
                   const SDL_Rect* destination) {
    return Own().SDL_RenderCopy(renderer, texture, source, destination);
}
void SDL_RenderPresent(SDL_Renderer* renderer) { Own().SDL_RenderPresent(renderer); }
SDL_Texture* SDL_CreateTexture(SDL_Renderer* renderer, Uint32 format, int access, int w, int h) {
    return Own().SDL_CreateTexture(renderer, format, access, w, h);
}
void SDL_DestroyTexture(SDL_Texture* texture) { Own().SDL_DestroyTexture(texture); }
int SDL_LockTexture(SDL_Texture* texture, const SDL_Rect* rect, void** pixels, int* pitch) {
    return Own().SDL_LockTexture(texture, rect, pixels, pitch);
}
void SDL_UnlockTexture(SDL_Texture* texture) { Own().SDL_UnlockTexture(texture); }
int SDL_PollEvent(SDL_Event* event) { return Own().SDL_PollEvent(event); }
void SDL_ShowWindow(SDL_Window* window) { Own().SDL_ShowWindow(window); }
SDL_bool SDL_SetHintWithPriority(const char* name, const char* value, SDL_HintPriority priority) {
    return Own().SDL_SetHintWithPriority(name, value, priority);
}
SDL_Surface* SDL_GetWindowSurface(SDL_Window* window) { return Own().SDL_GetWindowSurface(window); }
int SDL_UpdateWindowSurface(SDL_Window* window) { return Own().SDL_UpdateWindowSurface(window); }
int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
    return Own().SDL_UpdateWindowSurfaceRects(window, rects, count);
}
int SDL_LockSurface(SDL_Surface* surface) { return Own().SDL_LockSurface(surface); }
void SDL_UnlockSurface(SDL_Surface* surface) { Own().SDL_UnlockSurface(surface); }
SDL_PixelFormat* SDL_AllocFormat(Uint32 pixel_format) { return Own().SDL_AllocFormat(pixel_format); }
void SDL_FreeFormat(SDL_PixelFormat* format) { Own().SDL_FreeFormat(format); }
Uint32 SDL_MapRGB(const SDL_PixelFormat* format, Uint8 r, Uint8 g, Uint8 b) {
    return Own().SDL_MapRGB(format, r, g, b);
}
int SDL_UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch) {
    return Own().SDL_UpdateTexture(texture, rect, pixels, pitch);
}
int SDL_GetRendererInfo(SDL_Renderer* renderer, SDL_RendererInfo* info) {
    return Own().SDL_GetRendererInfo(renderer, info);
}
SDL_bool SDL_GetWindowWMInfo(SDL_Window* window, SDL_SysWMinfo* info) {
    return Own().SDL_GetWindowWMInfo(window, info);
}
void* SDL_GL_GetProcAddress(const char* name) { return Own().SDL_GL_GetProcAddress(name); }
SDL_GLContext SDL_GL_GetCurrentContext() { return Own().SDL_GL_GetCurrentContext(); }
