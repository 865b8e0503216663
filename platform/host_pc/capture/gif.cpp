// The animated GIF of a capture run (giflib), written one frame at a time.
//
// A frame lasts 1/70 s, which GIF cannot say: its delays count hundredths of a second, and
// browsers play a delay of 1 as 10. So each frame gets 2/100 s by default: the animation runs
// at 50 frames a second, 0.71 times the speed of the PC, every frame shown.
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include "image_libraries.h"
#include "images.h"
#include "platform/host_pc/vga/vga.h"

using namespace host::board;

namespace host::capture {

using namespace host::vga;
namespace {

std::string GifError(const GifLibrary* library, int code) {
    const char* text = library->GifErrorString(code);
    return text != nullptr ? text : "GIF error";
}

}  // namespace

GifRecorder::~GifRecorder() {
    // A GIF never closed is no whole animation: the name keeps what it had.
    if (gif_ != nullptr) {
        int code = 0;
        library_->EGifCloseFile(gif_, &code);
        gif_ = nullptr;
    }
    replacement_.Abandon();
}

bool GifRecorder::Open(const std::string& path, uint16_t delay_cs, std::string& error) {
    library_ = OpenGifLibrary(error);
    if (library_ == nullptr) return false;
    // Replaced whole by the host's one rule when the animation is closed; giflib writes to a
    // copy of the descriptor, which it closes itself.
    if (!replacement_.Begin(path, error)) return false;
    int file = dup(replacement_.fd());
    if (file < 0) {
        error = path + ": " + strerror(errno);
        replacement_.Abandon();
        return false;
    }
    int code = 0;
    gif_ = library_->EGifOpenFileHandle(file, &code);
    if (gif_ == nullptr) {
        close(file);
        error = path + ": " + GifError(library_, code);
        replacement_.Abandon();
        return false;
    }
    delay_cs_ = delay_cs;
    library_->EGifSetGifVersion(gif_, true);
    // NETSCAPE2.0 application block: loop count 0, for ever
    static const GifByteType kLoopName[] = "NETSCAPE2.0";
    static const GifByteType kLoopForEver[] = {1, 0, 0};
    if (library_->EGifPutScreenDesc(gif_, kWidth, kHeight, 8, 0, nullptr) == GIF_ERROR ||
        library_->EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
        library_->EGifPutExtensionBlock(gif_, 11, kLoopName) == GIF_ERROR ||
        library_->EGifPutExtensionBlock(gif_, 3, kLoopForEver) == GIF_ERROR ||
        library_->EGifPutExtensionTrailer(gif_) == GIF_ERROR) {
        error = path + ": " + GifError(library_, gif_->Error);
        library_->EGifCloseFile(gif_, &code);
        gif_ = nullptr;
        replacement_.Abandon();
        return false;
    }
    return true;
}

bool GifRecorder::Add(const uint8_t* pixels, const uint8_t* dac, std::string& error) {
    if (gif_ == nullptr) return true;
    GifColorType colours[256];
    for (int i = 0; i < 256; ++i)
        colours[i] = GifColorType{Scale6To8(dac[3 * i]), Scale6To8(dac[3 * i + 1]),
                                  Scale6To8(dac[3 * i + 2])};
    ColorMapObject* map = library_->GifMakeMapObject(256, colours);
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSAL_UNSPECIFIED;
    control.DelayTime = delay_cs_;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    library_->EGifGCBToExtension(&control, extension);
    bool ok = map != nullptr &&
              library_->EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, 4, extension) != GIF_ERROR &&
              library_->EGifPutImageDesc(gif_, 0, 0, kWidth, kHeight, false, map) != GIF_ERROR;
    for (int y = 0; ok && y < kHeight; ++y)
        ok = library_->EGifPutLine(gif_, const_cast<GifPixelType*>(pixels + y * kWidth), kWidth) !=
             GIF_ERROR;
    library_->GifFreeMapObject(map);
    if (!ok) error = "GIF frame: " + GifError(library_, gif_->Error);
    return ok;
}

bool GifRecorder::Close(std::string& error) {
    if (gif_ == nullptr) return true;
    int code = 0;
    bool ok = library_->EGifCloseFile(gif_, &code) != GIF_ERROR;
    gif_ = nullptr;
    if (!ok) {
        error = "GIF: " + GifError(library_, code);
        replacement_.Abandon();
        return false;
    }
    std::string warning;
    if (!replacement_.Finish(error, warning)) return false;
    if (!warning.empty()) fprintf(stderr, "%s: capture: %s\n", program_invocation_short_name, warning.c_str());
    return true;
}

}  // namespace host::capture
