// The capture run: a frame grabber on the VGA's output that writes chosen frames as files
// (images.h), in virtual time, and then presses the key. Its settings come from the
// environment variable PC_CAPTURE; the session (machine/session.h) reads them at start-up.
//
//   PC_CAPTURE="frames=300;png=1,2,300;raw=1-3;gif=run.gif;gifdelay=2;dir=out;key=start"
//
// Items are separated by ';', each one name=value; blanks around them are ignored.
//   frames=N      the key arrives once frame N is on the screen (N >= 1); default: the highest
//                 frame named by png= or raw=, or 1 with key=start
//   png=LIST      frames written as dir/frame-NNNN.png (LIST: numbers and ranges a-b, by commas)
//   raw=LIST      frames written as dir/frame-NNNN.raw: 64,000 pixels, then 768 DAC bytes
//   gif=PATH      frames 1 to N as one animated GIF (PATH relative to dir unless absolute)
//   gifdelay=CS   the GIF's delay per frame in hundredths of a second, 1 to 655 (default 2)
//   dir=PATH      the folder for all files (made when missing; default: the current folder)
//   key=start     a key is already waiting when the program starts
// Frame 0 is the picture before the first retrace; frame n the one shown after the n-th.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

namespace host::capture {

struct CaptureOptions {
    uint32_t frames = 0;
    std::vector<uint32_t> png_frames;  // ascending, no repeats
    std::vector<uint32_t> raw_frames;
    std::string gif_path;              // empty: no GIF
    uint16_t gif_delay_cs = 2;
    std::string directory = ".";
    bool key_at_start = false;

    bool WantsPng(uint32_t frame) const;
    bool WantsRaw(uint32_t frame) const;
    // dir/frame-0001.png and the like; paths that are absolute stay as they are.
    std::string FramePath(uint32_t frame, const char* extension) const;
    std::string GifPath() const;
};

// Parses a setting; on a malformed one returns false and says why in error.
bool ParseCaptureOptions(const std::string& setting, CaptureOptions& options, std::string& error);

}  // namespace host::capture
