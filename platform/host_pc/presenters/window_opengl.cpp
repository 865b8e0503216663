// The kind of OpenGL driver, asked of GLX or of a renderer's context.
//
// libGL is opened here only to ask, never closed: SDL opens the same library for its own
// OpenGL renderer, and Mesa's GLX ties hooks to the display connection that must outlive it.
#include "window_opengl.h"

#include <dlfcn.h>
#include <string.h>

#include <SDL_opengl.h>
#include <SDL_syswm.h>

#include <GL/glx.h>
#include <GL/glxext.h>

namespace host::presenters {

OpenGlDriver DisplayOpenGlDriver(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return OpenGlDriver::kUnknown;
    void* gl = dlopen("libGL.so.1", RTLD_LAZY | RTLD_LOCAL);
    if (gl == nullptr) return OpenGlDriver::kUnknown;
    using QueryExtensions = const char* (*)(Display*, int);
    using GetProcAddress = void (*(*)(const GLubyte*))();
    auto query_extensions =
        reinterpret_cast<QueryExtensions>(dlsym(gl, "glXQueryExtensionsString"));
    auto get_proc_address = reinterpret_cast<GetProcAddress>(dlsym(gl, "glXGetProcAddressARB"));
    if (query_extensions == nullptr || get_proc_address == nullptr) return OpenGlDriver::kUnknown;
    Display* display = info.info.x11.display;
    int screen = DefaultScreen(display);
    const char* extensions = query_extensions(display, screen);
    if (extensions == nullptr || strstr(extensions, "GLX_MESA_query_renderer") == nullptr)
        return OpenGlDriver::kUnknown;
    auto query_renderer = reinterpret_cast<PFNGLXQUERYRENDERERINTEGERMESAPROC>(
        get_proc_address(reinterpret_cast<const GLubyte*>("glXQueryRendererIntegerMESA")));
    unsigned int accelerated = 0;
    if (query_renderer == nullptr ||
        !query_renderer(display, screen, 0, GLX_RENDERER_ACCELERATED_MESA, &accelerated))
        return OpenGlDriver::kUnknown;
    return accelerated != 0 ? OpenGlDriver::kHardware : OpenGlDriver::kSoftware;
}

bool RendererDrawsInSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    if ((info.flags & SDL_RENDERER_SOFTWARE) != 0) return true;
    if (info.name == nullptr || strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (get_string == nullptr || SDL_GL_GetCurrentContext() == nullptr) return false;
    const GLubyte* name = get_string(GL_RENDERER);
    return name != nullptr && SoftwareRasteriser(reinterpret_cast<const char*>(name));
}

bool SoftwareRasteriser(const char* gl_renderer) {
    // Mesa: "llvmpipe (LLVM 15.0.6, 256 bits)", also under zink; "softpipe"; the classic
    // "Software Rasterizer". Windows' WARP through WSL's d3d12: "Microsoft Basic Render Driver".
    static const char* const kSoftwareNames[] = {"llvmpipe", "softpipe", "software",
                                                 "basic render driver"};
    for (const char* name : kSoftwareNames)
        if (strcasestr(gl_renderer, name) != nullptr) return true;
    return false;
}

}  // namespace host::presenters
