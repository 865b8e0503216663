// The picture in an SDL2 window: 320 x 200 shown at 4:3 (each pixel 1.2 times as tall as it is
// wide), scaled to the window with black bars, redrawn at every retrace; its keys go into the
// BIOS keyboard buffer.
//
// Closing the window is a key (Esc), so a program waiting for any key ends normally.
// Ctrl+Break (Ctrl+Pause) is the PC's break: buffer emptied, 0000h stored, int 1Bh raised.
#include <errno.h>

#include <SDL.h>

#include "platform/host/keyboard/keyboard.h"
#include "platform/host/keyboard/pc_keys.h"
#include "platform/host/keyboard/sdl_keys.h"
#include "presenters.h"

namespace host::vga {
namespace {

// Shows the frame buffer through a streaming texture and turns SDL events into BIOS keystrokes.
// Each report of retraces redraws the picture and then empties the event queue; keyboard polls
// empty the queue as well, and an exposed or resized window is redrawn from there. Once the window
// is closed it is only hidden: drawing stops, while the SDL objects live on until the presenter is
// destroyed.
constexpr int kShownHeight = 240;  // 200 rows at 4:3
constexpr int kStartScale = 3;

class WindowPresenter : public Presenter {
public:
    // On false the object may be half built; the members start as null, so the destructor frees
    // just what was made.
    bool Open() {
        window_ = SDL_CreateWindow(program_invocation_short_name, SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, kWidth * kStartScale,
                                   kShownHeight * kStartScale,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (window_ == nullptr) return false;
        renderer_ = SDL_CreateRenderer(window_, -1, 0);
        if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (renderer_ == nullptr) return false;
        // SDL reads this hint when a texture is created, so it has to be set before the next call.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight);
        if (texture_ == nullptr) return false;
        // From here on drawing uses 320 x 240 coordinates, which SDL scales and centres in the
        // window.
        SDL_RenderSetLogicalSize(renderer_, kWidth, kShownHeight);
        Draw();
        return true;
    }

    // The texture goes before its renderer, since destroying a renderer frees its textures too.
    ~WindowPresenter() override {
        if (texture_ != nullptr) SDL_DestroyTexture(texture_);
        if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
        if (window_ != nullptr) SDL_DestroyWindow(window_);
    }

    void Retraces(uint64_t, uint64_t) override {
        Draw();
        PollInput();
    }

    void PollInput() override {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            switch (event.type) {
            case SDL_KEYDOWN: {
                keys::WindowKey key =
                    keys::FromSdlKey(event.key.keysym.scancode, event.key.keysym.mod);
                if (key.is_break) PushBreak();
                else if (key.keystroke != keys::kNone) PushKeystroke(key.keystroke);
                break;
            }
            // Closing the last window brings both a close event and SDL_QUIT; closed_ makes the
            // pair give one Esc.
            case SDL_QUIT:
                Close();
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_CLOSE) Close();
                else if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                         event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    Draw();
                break;
            default: break;
            }
        }
    }

private:
    void Close() {
        if (closed_) return;
        closed_ = true;
        PushKeystroke(keys::kEscape);
        SDL_HideWindow(window_);
    }

    void Draw() {
        if (closed_) return;
        const uint8_t* pixels = FramePixels();
        const uint8_t* dac = DacEntries();
        uint32_t colours[256];
        // The palette is converted once per frame instead of once per pixel. A DAC entry of 63,
        // 32, 0 becomes FFh, 82h, 00h, thus 0xFFFF8200 with full alpha.
        for (int i = 0; i < 256; ++i)
            colours[i] = 0xFF000000u | uint32_t(Scale6To8(dac[3 * i])) << 16 |
                         uint32_t(Scale6To8(dac[3 * i + 1])) << 8 | Scale6To8(dac[3 * i + 2]);
        void* locked = nullptr;
        int pitch = 0;
        // A failed lock skips this frame only; the next draw tries again.
        if (SDL_LockTexture(texture_, nullptr, &locked, &pitch) != 0) return;
        for (int y = 0; y < kHeight; ++y) {
            // The pitch counts bytes and may be more than 320 * 4, so the row is found on a byte
            // pointer before the cast.
            auto* line = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked) + y * pitch);
            for (int x = 0; x < kWidth; ++x) line[x] = colours[pixels[y * kWidth + x]];
        }
        SDL_UnlockTexture(texture_);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        // Stretching 200 rows over 240 gives the 4:3 shape.
        SDL_Rect shown{0, 0, kWidth, kShownHeight};
        SDL_RenderCopy(renderer_, texture_, nullptr, &shown);
        SDL_RenderPresent(renderer_);
    }

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    bool closed_ = false;
};

}  // namespace

std::unique_ptr<Presenter> MakeWindowPresenter() {
    auto window = std::make_unique<WindowPresenter>();
    if (!window->Open()) return nullptr;
    return window;
}

}  // namespace host::vga
