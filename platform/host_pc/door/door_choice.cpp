// Parsing the door's options and choosing its way of drawing.
#include "door_choice.h"

#include <cstdlib>
#include <cstring>

namespace host::door {
namespace {

bool Count(const char* text, int largest, int& value) {
    char* end = nullptr;
    long n = std::strtol(text, &end, 10);
    if (end == text || *end != 0 || n < 1 || n > largest) return false;
    value = int(n);
    return true;
}

}  // namespace

bool ParseDoorOptions(int argc, char** argv, int first, DoorOptions& options, std::string& error) {
    options = DoorOptions{};
    for (int i = first; i < argc; ++i) {
        std::string word = argv[i];
        if (word == "--door") continue;
        if (i + 1 >= argc) {
            error = word.rfind("--", 0) == 0 ? word + " needs a value" : "unexpected " + word;
            return false;
        }
        const char* value = argv[++i];
        if (word == "--graphics") {
            std::string v = value;
            if (v == "jxl") options.graphics = Graphics::kJxl;
            else if (v == "sixel") options.graphics = Graphics::kSixel;
            else if (v == "blocks") options.graphics = Graphics::kBlocks;
            else if (v == "blocks16") options.graphics = Graphics::kBlocks16;
            else {
                error = "--graphics takes jxl, sixel, blocks or blocks16, not " + v;
                return false;
            }
        } else if (word == "--dropfile") {
            options.dropfile = value;
        } else if (word == "--fps") {
            if (!Count(value, 70, options.fps)) {
                error = "--fps takes a number from 1 to 70, not " + std::string(value);
                return false;
            }
        } else if (word == "--seconds") {
            if (!Count(value, 86400, options.seconds)) {
                error = "--seconds takes a number from 1 to 86400, not " + std::string(value);
                return false;
            }
        } else {
            error = "unknown option " + word;
            return false;
        }
    }
    return true;
}

bool ChooseGraphics(const DoorOptions& options, const DropFile* drop, const TerminalReport& report,
                    bool jxl_built, Choice& choice, std::string& error) {
    choice = Choice{};
    if (drop != nullptr && !drop->ansi) {
        error = "the drop file says the caller's terminal takes no ANSI";
        return false;
    }
    choice.cp437 = report.cterm;
    if (report.cursor && report.rows >= 2 && report.columns >= 10) {
        choice.rows = report.rows;
        choice.columns = report.columns;
    } else if (drop != nullptr && drop->rows != 0) {
        choice.rows = drop->rows;
    }
    choice.cached = report.cached;
    if (options.graphics != Graphics::kAuto) {
        if (options.graphics == Graphics::kJxl && !jxl_built) {
            error = "this build draws no JPEG XL (it was built without libjxl)";
            return false;
        }
        choice.graphics = options.graphics;
        return true;
    }
    if (report.cterm && report.jxl && jxl_built)
        choice.graphics = Graphics::kJxl;
    else if (report.sixel)
        choice.graphics = Graphics::kSixel;
    else
        choice.graphics = report.cterm ? Graphics::kBlocks16 : Graphics::kBlocks;
    return true;
}

}  // namespace host::door
