// Frame files of a capture run: raw dumps, PNG pictures, an animated GIF, each replaced whole
// by the host's one rule for output files (host_common/replace_file.h).
#pragma once

#include <stdint.h>

#include <string>

#include "host_common/replace_file.h"

struct GifFileType;

namespace host::capture {

struct GifLibrary;

// 64,000 pixel bytes, then the 768 DAC bytes (6-bit values as the DAC holds them, red, green,
// blue per entry): 64,768 bytes, the form in which frames of both builds are compared.
bool WriteRawFrame(const std::string& path, const uint8_t* pixels, const uint8_t* dac,
                   std::string& error);
// A 320 x 200 PNG with a 256-colour palette: the pixels keep their colour indices.
bool WritePngFrame(const std::string& path, const uint8_t* pixels, const uint8_t* dac,
                   std::string& error);

// An animated GIF written frame by frame, each frame with its own palette, looping for ever. It
// takes its name when closed; one that is never closed leaves the name as it was.
class GifRecorder {
public:
    GifRecorder() = default;
    GifRecorder(const GifRecorder&) = delete;
    GifRecorder& operator=(const GifRecorder&) = delete;
    ~GifRecorder();

    bool Open(const std::string& path, uint16_t delay_cs, std::string& error);
    bool Add(const uint8_t* pixels, const uint8_t* dac, std::string& error);
    bool Close(std::string& error);
    bool IsOpen() const { return gif_ != nullptr; }

private:
    const GifLibrary* library_ = nullptr;  // giflib, loaded by Open()
    GifFileType* gif_ = nullptr;
    host_common::FileReplacement replacement_;
    uint16_t delay_cs_ = 2;
};

}  // namespace host::capture
