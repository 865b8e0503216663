// The intro played as a door: to the caller's terminal on standard input and output. It asks
// the terminal what it can show (door_choice.h), draws each frame the best way it has, paced
// by the link: a frame goes out only when the last one has, so a slow link drops frames and
// never falls behind; half blocks and JPEG XL send only what changed. Any key, the time limit, or the caller hanging up ends it, and the
// terminal is given back as it was found.
#pragma once

#include <stdint.h>

#include <memory>
#include <string>
#include <vector>

#include "door_choice.h"
#include "half_blocks.h"
#include "input_parser.h"
#include "link.h"

namespace host::door {

class Door {
public:
    Door(const DoorOptions& options, int input, int output);
    ~Door();

    // Raw input, the terminal's replies (within kQueryMilliseconds), the way of drawing.
    // false with a message when the door cannot run: a drop file that cannot be read, or one
    // saying the caller has no ANSI, a way of drawing this build lacks, input or output gone.
    bool Start(std::string& error);
    const Choice& Chosen() const { return choice_; }

    // Retrace number retrace (from 1) has begun, showing pixels and dac.
    void Retrace(uint64_t retrace, const uint8_t* pixels, const uint8_t* dac);
    // Reads what the caller sent: keys, and a hang-up.
    void Poll();
    // A key came since the last call, or the time limit is up.
    bool TakeEnd();
    bool HungUp() const;
    // Gives the terminal back; safe to call twice.
    void Finish();

    // Bytes and frames sent so far, for the benchmark.
    uint64_t BytesSent() const { return link_.BytesSent(); }
    uint64_t FramesSent() const { return frames_; }

private:
    void Query(const char* queries, int replies_wanted, uint64_t deadline_ms);
    void DrawFrame(const uint8_t* pixels, const uint8_t* dac, std::string& out);
    void DrawJxl(const uint8_t* pixels, const uint8_t* dac, std::string& out);

    DoorOptions options_;
    int input_, output_;
    Link link_;
    InputParser parser_;
    Choice choice_;
    std::unique_ptr<HalfBlocks> blocks_;
    bool input_ended_ = false;
    bool started_ = false;
    bool finished_ = false;
    bool time_up_ = false;
    uint64_t frames_ = 0;
    uint64_t last_frame_ms_ = 0;
    std::string frame_;
    std::vector<uint8_t> rgb_, sent_rgb_;  // JPEG XL: this frame, and the caller's picture
};

}  // namespace host::door
