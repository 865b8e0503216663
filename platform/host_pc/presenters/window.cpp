// The picture in an SDL2 window: 320 x 200 shown at 4:3 (each pixel 1.2 times as tall as it is
// wide), scaled to the window with black bars, shown at every retrace that brings a changed
// picture (window_output.cpp says how); its keys go into the BIOS keyboard buffer.
//
// Closing the window is a key (Esc), so a program waiting for any key ends normally.
// Ctrl+Break (Ctrl+Pause) is the PC's break: buffer emptied, 0000h stored, int 1Bh raised.
#include <errno.h>

#include <SDL.h>

#include "platform/host_pc/keyboard/keyboard.h"
#include "platform/host_pc/keyboard/pc_keys.h"
#include "platform/host_pc/keyboard/sdl_keys.h"
#include "presenters.h"
#include "window_output.h"
#include "window_picture.h"

using namespace host::board;

namespace host::presenters {
namespace {

using keyboard::PushBreak;
using keyboard::PushKeystroke;

constexpr int kStartScale = 3;

class WindowPresenter : public InteractivePresenter {
public:
    bool Open() {
        window_ = SDL_CreateWindow(program_invocation_short_name, SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, kWidth * kStartScale,
                                   kShownHeight * kStartScale,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                       SDL_WINDOW_HIDDEN);
        if (window_ == nullptr) return false;
        output_ = ChooseWindowOutput(window_);
        if (output_ == nullptr) return false;
        SDL_ShowWindow(window_);
        Draw();
        return true;
    }

    ~WindowPresenter() override {
        output_.reset();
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
                keyboard::WindowKey key =
                    keyboard::FromSdlKey(event.key.keysym.scancode, event.key.keysym.mod);
                if (key.is_break) PushBreak();
                else if (key.keystroke != keyboard::kNone) PushKeystroke(key.keystroke);
                break;
            }
            case SDL_QUIT:
                Close();
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                    Close();
                } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                           event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    whole_ = true;
                    Draw();
                }
                break;
            case SDL_RENDER_TARGETS_RESET:
                whole_ = true;
                break;
            default: break;
            }
        }
    }

private:
    void Close() {
        if (closed_) return;
        closed_ = true;
        PushKeystroke(keyboard::kEscape);
        SDL_HideWindow(window_);
    }

    // Shows the frame buffer and DAC as they stand, unless the window would look the same.
    void Draw() {
        if (closed_) return;
        const SDL_PixelFormat* format = output_->Format();
        if (format == nullptr) return;
        if (format->format != format_) {
            format_ = format->format;
            picture_.Forget();
        }
        const uint8_t* dac = DacEntries();
        uint32_t colours[256];
        for (int i = 0; i < 256; ++i)
            colours[i] = SDL_MapRGB(format, Scale6To8(dac[3 * i]), Scale6To8(dac[3 * i + 1]),
                                    Scale6To8(dac[3 * i + 2]));
        bool changed = picture_.Take(FramePixels(), colours) > 0;
        if (!changed && !whole_) return;
        whole_ = !output_->Show(picture_, whole_);
    }

    SDL_Window* window_ = nullptr;
    std::unique_ptr<WindowOutput> output_;
    WindowPicture picture_;
    uint32_t format_ = SDL_PIXELFORMAT_UNKNOWN;  // the pixel format of picture_'s colours
    bool whole_ = true;                          // the window needs all of the picture
    bool closed_ = false;
};

}  // namespace

std::unique_ptr<InteractivePresenter> MakeWindowPresenter() {
    auto window = std::make_unique<WindowPresenter>();
    if (!window->Open()) return nullptr;
    return window;
}

}  // namespace host::presenters
