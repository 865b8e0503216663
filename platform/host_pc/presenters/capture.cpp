// The capture run: frames written as files in virtual time, nothing shown, then the key.
//
// Frame n is what the display shows after retrace n: the frame buffer and DAC as the program
// leaves them when it starts waiting for retrace n + 1, or when it leaves mode 13h or ends
// before that. So retrace n hands over frame n - 1, and the end hands over the last frame.
#include <errno.h>
#include <string.h>
#include <sys/stat.h>

#include "platform/host_pc/capture/image_libraries.h"
#include "platform/host_pc/capture/images.h"
#include "presenters.h"

using namespace host::board;

namespace host::presenters {
namespace {

// Once the key has come, the program has this many frames (10 s) to take it and end.
constexpr uint64_t kFramesToEnd = 700;

class CapturePresenter : public vga::FrameSink {
public:
    explicit CapturePresenter(const capture::CaptureOptions& options) : options_(options) {
        if (options_.directory != "." && mkdir(options_.directory.c_str(), 0777) != 0 &&
            errno != EEXIST)
            HaltMachine("capture folder " + options_.directory + ": " + strerror(errno));
        std::string error;
        // A missing image library is said before the first frame, not at the frame that needs it.
        if (!options_.png_frames.empty() && capture::OpenPngLibrary(error) == nullptr)
            HaltMachine("capture: PNG frames need libpng: " + error);
        if (!options_.gif_path.empty() && capture::OpenGifLibrary(error) == nullptr)
            HaltMachine("capture: the GIF needs giflib: " + error);
        if (!options_.gif_path.empty() &&
            !gif_.Open(options_.GifPath(), options_.gif_delay_cs, error))
            HaltMachine("capture: " + error);
    }

    void Retraces(uint64_t, uint64_t last) override {
        while (next_frame_ < last && !finished_) Take(next_frame_);
        if (last > options_.frames + kFramesToEnd && !finished_) {
            Finish();
            HaltMachine("capture: the program did not end within " +
                        std::to_string(kFramesToEnd) + " frames of the key after frame " +
                        std::to_string(options_.frames));
        }
    }

    void Finish() override {
        if (finished_) return;
        if (next_frame_ <= vga::RetracesBegun()) Take(vga::RetracesBegun());
        finished_ = true;
        std::string error;
        if (!gif_.Close(error)) HaltMachine("capture: " + error);
    }

private:
    void Take(uint64_t frame) {
        next_frame_ = frame + 1;
        if (frame > options_.frames) return;
        std::string error;
        uint32_t number = uint32_t(frame);
        const uint8_t* pixels = FramePixels();
        const uint8_t* dac = DacEntries();
        if (options_.WantsPng(number) &&
            !capture::WritePngFrame(options_.FramePath(number, "png"), pixels, dac, error))
            HaltMachine("capture: " + error);
        if (options_.WantsRaw(number) &&
            !capture::WriteRawFrame(options_.FramePath(number, "raw"), pixels, dac, error))
            HaltMachine("capture: " + error);
        if (frame >= 1 && !gif_.Add(pixels, dac, error)) HaltMachine("capture: " + error);
    }

    capture::CaptureOptions options_;
    capture::GifRecorder gif_;
    uint64_t next_frame_ = 0;
    bool finished_ = false;
};

}  // namespace

std::unique_ptr<vga::FrameSink> MakeCapturePresenter(const capture::CaptureOptions& options) {
    return std::make_unique<CapturePresenter>(options);
}

}  // namespace host::presenters
