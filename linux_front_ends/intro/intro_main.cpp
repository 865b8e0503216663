// The intro on Linux: the program on the host PC, and the two options a Linux user tries first.
// The intro takes no arguments, so a command tail that starts with "--" is an option.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "platform/host_pc/door/door_presenter.h"
#include "platform/host_pc/machine/front_end.h"
#include "platform/host_pc/machine/session.h"

using namespace host::board;
using namespace host::dos;
using namespace host::machine;

#ifndef INTRO_VERSION
#error "the build gives INTRO_VERSION"
#endif

namespace {

std::string program_name = "intro";

std::string Usage() {
    std::string text = "Usage: " + program_name + "\n       " + program_name +
                       " --door [--graphics jxl|sixel|blocks|blocks16] [--dropfile FILE] [--fps N]"
                       " [--seconds N]\n       " +
                       program_name + " --help | --version\n\n";
    return text +
           "The TAVORI BBS logon intro: 320 x 200 pixels in 256 colours, swinging colour bars, the\n"
           "title, the slogan and a scroller whose text is a trailer of the program file (introtext\n"
           "shows and sets it). In a desktop session it opens a window; on a terminal without a\n"
           "display it draws the picture in half blocks; with neither it says \"No VGACard detected\n"
           "...\" and ends with exit code 1. Any key ends it.\n"
           "\n"
           "--door plays it to a caller's terminal on standard input and output, as a BBS door:\n"
           "SyncTERM's JPEG XL pictures, Sixel or half blocks, whichever the terminal answers it\n"
           "can show; --dropfile DOOR32.SYS or DOOR.SYS says what the board knows; --fps caps the\n"
           "frames a second, --seconds ends it after that long. Exit code 1 when it cannot run.\n"
           "\n"
           "Exit codes: 0 a key ended it; 1 a start-up check failed (the program file was changed,\n"
           "no display, too little memory, the program file unreadable); 2 an unknown option; 255\n"
           "Ctrl+Break.\n"
           "\n"
           "Environment:\n"
           "  DISPLAY, WAYLAND_DISPLAY  the desktop that gets the window\n"
           "  SDL_VIDEODRIVER           the window's video driver, as SDL2 takes it\n"
           "  PC_CAPTURE                a headless run that writes frames as files, e.g.\n"
           "                            \"frames=300;png=300;dir=out\"\n"
           "  PC_DRIVES                 more DOS drives, e.g. \"D=/srv/bbs\" (C: is /)\n"
           "  NO_COLOR, TERM=dumb       the text screen without colours, or as plain text\n"
           "\n"
           "More in bbs-intro(1), the name it is installed under.\n";
}

[[noreturn]] void Finish(FILE* stream, const std::string& text, int status) {
    fputs(text.c_str(), stream);
    fflush(nullptr);
    exit(status);
}

// A wrong option is a usage error (2); a door that cannot run ends with the intro's 1.
void StartDoorOrEnd(int argc, char** argv) {
    host::door::DoorOptions options;
    std::string error;
    if (!host::door::ParseDoorOptions(argc, argv, 1, options, error))
        Finish(stderr, program_name + ": " + error + "\n" + Usage(), 2);
    if (!host::door::StartDoor(options, error))
        Finish(stderr, program_name + ": the door cannot run: " + error + "\n", 1);
    host::machine::UseDoorSession();
}

void TakeOptions(int argc, char** argv) {
    if (argc > 0 && argv[0] != nullptr) {
        const char* slash = strrchr(argv[0], '/');
        program_name = slash != nullptr ? slash + 1 : argv[0];
    }
    if (argc < 2 || strncmp(argv[1], "--", 2) != 0) return;
    std::string word = argv[1];
    if (word == "--door") {
        StartDoorOrEnd(argc, argv);
        return;
    }
    if (argc == 2 && word == "--help") Finish(stdout, Usage(), 0);
    if (argc == 2 && word == "--version")
        Finish(stdout,
               program_name + " " INTRO_VERSION " (the TAVORI BBS logon intro, VGA 320 x 200 x 256), for Linux\n"
               "Freeware: copy and share it.\n",
               0);
    std::string complaint = program_name + ": " +
                            (word == "--help" || word == "--version" ? word + " takes no argument"
                                                                     : "unknown option " + word) + "\n";
    Finish(stderr, complaint + Usage(), 2);
}

const host::machine::FrontEnd kFrontEnd{TakeOptions, nullptr};

}  // namespace

int main(int argc, char** argv) { host::machine::RunMachine(argc, argv, &kFrontEnd); }
