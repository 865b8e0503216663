// The two ways a frame reaches the window, and the choice between them.
//
// A renderer hands the 320 x 200 picture to the graphics card as a texture and lets it scale:
// cheap where a card does the work. Where OpenGL is served by a software rasteriser (Mesa's
// llvmpipe on a machine without a graphics card, a virtual X server, many virtual machines)
// the same scaling costs a pool of rasteriser threads two thirds of a core, 70 times a second.
// There the picture is scaled by us, once per changed row, into the window's own surface,
// and only the changed lines are sent to the display.
#include "window_output.h"

#include <stdlib.h>

#include "platform/host_pc/vga/vga.h"
#include "window_opengl.h"

using namespace host::board;

namespace host::presenters {

using namespace host::vga;
namespace {

class RendererOutput : public WindowOutput {
public:
    // Takes the renderer over; nullptr (and the renderer gone) when it cannot show the picture.
    static std::unique_ptr<WindowOutput> Make(SDL_Renderer* renderer) {
        auto output = std::unique_ptr<RendererOutput>(new RendererOutput(renderer));
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
        output->texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight);
        output->format_ = SDL_AllocFormat(SDL_PIXELFORMAT_ARGB8888);
        if (output->texture_ == nullptr || output->format_ == nullptr) return nullptr;
        SDL_RenderSetLogicalSize(renderer, kWidth, kShownHeight);
        return output;
    }

    ~RendererOutput() override {
        if (format_ != nullptr) SDL_FreeFormat(format_);
        if (texture_ != nullptr) SDL_DestroyTexture(texture_);
        SDL_DestroyRenderer(renderer_);
    }

    const SDL_PixelFormat* Format() override { return format_; }

    bool Show(const WindowPicture& picture, bool whole) override {
        RowSpan rows = whole ? RowSpan{0, kHeight - 1} : picture.AllChanged();
        SDL_Rect changed{0, rows.first, kWidth, rows.last - rows.first + 1};
        if (SDL_UpdateTexture(texture_, &changed, picture.Row(rows.first), kWidth * 4) != 0)
            return false;
        // Where the back buffer is undefined after a present, all of it is drawn anew.
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_Rect shown{0, 0, kWidth, kShownHeight};
        SDL_RenderCopy(renderer_, texture_, nullptr, &shown);
        SDL_RenderPresent(renderer_);
        return true;
    }

private:
    explicit RendererOutput(SDL_Renderer* renderer) : renderer_(renderer) {}

    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    SDL_PixelFormat* format_ = nullptr;
};

class SurfaceOutput : public WindowOutput {
public:
    // nullptr when the video driver gives this window no surface of 32-bit pixels.
    static std::unique_ptr<WindowOutput> Make(SDL_Window* window) {
        auto output = std::unique_ptr<SurfaceOutput>(new SurfaceOutput(window));
        if (output->Format() == nullptr) return nullptr;
        return output;
    }

    const SDL_PixelFormat* Format() override {
        SDL_Surface* surface = SDL_GetWindowSurface(window_);  // made anew after a resize
        if (surface == nullptr || surface->format->BytesPerPixel != 4) return nullptr;
        return surface->format;
    }

    bool Show(const WindowPicture& picture, bool whole) override {
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        if (surface == nullptr) return false;
        if (surface != surface_ || surface->w != width_ || surface->h != height_) {
            surface_ = surface;
            width_ = surface->w;
            height_ = surface->h;
            scaler_.Fit(width_, height_);
            whole = true;
        }
        if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
        auto* pixels = static_cast<uint8_t*>(surface->pixels);
        int spans = whole ? 1 : 0;
        SDL_Rect lines[WindowPicture::kMaxSpans];
        if (whole) {
            scaler_.FillBars(SDL_MapRGB(surface->format, 0, 0, 0), pixels, surface->pitch);
            scaler_.Scale(picture, RowSpan{0, kHeight - 1}, pixels, surface->pitch);
        } else {
            const PictureArea& area = scaler_.Area();
            for (int i = 0; i < picture.ChangedCount(); ++i) {
                const RowSpan& rows = picture.Changed(i);
                scaler_.Scale(picture, rows, pixels, surface->pitch);
                int first = scaler_.FirstLine(rows), end = scaler_.EndLine(rows);
                if (end > first)
                    lines[spans++] = SDL_Rect{area.left, first, area.width, end - first};
            }
        }
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
        if (whole) return SDL_UpdateWindowSurface(window_) == 0;
        return spans == 0 || SDL_UpdateWindowSurfaceRects(window_, lines, spans) == 0;
    }

private:
    explicit SurfaceOutput(SDL_Window* window) : window_(window) {}

    SDL_Window* window_;
    SDL_Surface* surface_ = nullptr;  // the surface the scaler is fitted to
    int width_ = 0;
    int height_ = 0;
    WindowScaler scaler_;
};

// The sysop's setting of one of SDL's hints, from the environment: the hints this presenter
// sets itself do not count.
bool SysopSets(const char* hint) {
    const char* value = getenv(hint);
    return value != nullptr && *value != '\0';
}

}  // namespace

std::unique_ptr<WindowOutput> ChooseWindowOutput(SDL_Window* window) {
    bool renderer_asked = SysopSets(SDL_HINT_RENDER_DRIVER);
    bool surface_asked = !renderer_asked && SysopSets(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    // A window surface is drawn by the CPU: unless the sysop says otherwise, SDL is not to
    // pass it through a texture of an OpenGL renderer (SDL's software renderer draws into it
    // too).
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    bool try_renderer = renderer_asked ||
                        (!surface_asked && DisplayOpenGlDriver(window) != OpenGlDriver::kSoftware);
    if (try_renderer) {
        if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0)) {
            if (renderer_asked || !RendererDrawsInSoftware(renderer))
                return RendererOutput::Make(renderer);
            SDL_DestroyRenderer(renderer);
        }
    }
    if (auto output = SurfaceOutput::Make(window)) return output;
    // No surface of 32-bit pixels for us: SDL's software renderer converts to the window's
    // pixels; where the video driver has no window surface at all, any renderer it has.
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, 0);
    return renderer == nullptr ? nullptr : RendererOutput::Make(renderer);
}

}  // namespace host::presenters
