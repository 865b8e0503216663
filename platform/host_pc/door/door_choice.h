// The door's options and the way of drawing it chooses from them, the drop file and the
// terminal's replies.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "drop_file.h"
#include "input_parser.h"

namespace host::door {

enum class Graphics : uint8_t { kAuto, kJxl, kSixel, kBlocks, kBlocks16 };

struct DoorOptions {
    Graphics graphics = Graphics::kAuto;
    std::string dropfile;  // "" for none
    int fps = 0;           // 0: a frame each retrace, as the link allows
    int seconds = 0;       // 0: until a key
};

// Reads "--door [--graphics jxl|sixel|blocks|blocks16] [--dropfile FILE] [--fps N]
// [--seconds N]" from argv[first] on; false with a message for anything else.
bool ParseDoorOptions(int argc, char** argv, int first, DoorOptions& options, std::string& error);

// How long the terminal has to answer each round of queries.
constexpr int kQueryMilliseconds = 400;

struct Choice {
    Graphics graphics = Graphics::kBlocks;
    int columns = 80, rows = 25;
    bool cp437 = false;  // CTerm shows bytes as code page 437, the others take UTF-8
    std::vector<std::pair<std::string, std::string>> cached;  // the caller's cache: name, MD5
};

// Best first: SyncTERM's JPEG XL (when the terminal says it can and this build has it), Sixel,
// half blocks (16 colours for CTerm, else 256). An override is taken as it stands. false with
// a message when the board says the terminal has no ANSI, or the override cannot be drawn.
bool ChooseGraphics(const DoorOptions& options, const DropFile* drop, const TerminalReport& report,
                    bool jxl_built, Choice& choice, std::string& error);

}  // namespace host::door
