// bbsview's options and its --help text.
#include "tools/bbsview/options.h"

#include <string_view>

namespace bbsview {

const char kUsage[] = "usage: bbsview [--ice] [--codes] [--png OUT.png | --dump] FILE\n";

const char kHelp[] =
    "usage: bbsview [--ice] [--codes] [--png OUT.png | --dump] FILE\n"
    "\n"
    "Shows a display file (a bulletin with @X colour codes, code page 437) as\n"
    "the board shows it to a caller: 80 columns, the 16 PC colours, wrapped at\n"
    "column 80. FILE may be - for standard input.\n"
    "\n"
    "  --png OUT.png  write the picture as a PNG image in the VGA text look\n"
    "                 (8 x 16 pixel cells, the VGA palette)\n"
    "  --dump         print the text, then every cell's attribute with a legend\n"
    "  --ice          iCE colours: background digits 8-F are bright, not blinking\n"
    "  --codes        mark the board's other @ codes (@CLS@, @PAUSE@, ...) black\n"
    "                 on light grey and list them with their line numbers\n"
    "  --help         this text\n"
    "  --version      the program and its version\n"
    "\n"
    "Colour codes: @X and two upper-case hex digits, background then foreground;\n"
    "@X00 saves the colours in force, @XFF restores them; anything else is text.\n"
    "Byte 26 ends the file. On a terminal: 24-bit colours where COLORTERM is\n"
    "truecolor or 24bit, else the 16 ANSI colours; plain text when NO_COLOR is\n"
    "set or the output is no terminal.\n"
    "\n"
    "OUT.png is replaced whole, keeping its owner, group and mode; a link is\n"
    "replaced, not followed; a device or FIFO is written to, not replaced.\n"
    "\n"
    "Exit codes: 0 shown or written; 1 wrong arguments; 2 FILE cannot be read\n"
    "(a FIFO, a device, more than 4 MiB) or OUT.png cannot be written.\n";

const char kVersion[] =
    "bbsview " TOOLS_VERSION " (display files as the board shows them), for Linux\n"
    "Freeware: copy and share it.\n";

bool ParseOptions(int argc, char** argv, Options& options, std::string& error) {
    bool files_only = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (!files_only && arg == "--") {
            files_only = true;
        } else if (!files_only && arg == "--help") {
            options.help = true;
            return true;
        } else if (!files_only && arg == "--version") {
            options.version = true;
            return true;
        } else if (!files_only && arg == "--ice") {
            options.ice = true;
        } else if (!files_only && arg == "--codes") {
            options.codes = true;
        } else if (!files_only && arg == "--dump") {
            options.dump = true;
        } else if (!files_only && arg == "--png") {
            if (i + 1 >= argc) {
                error = "--png needs the name of the image file";
                return false;
            }
            options.png = argv[++i];
        } else if (!files_only && arg.size() > 1 && arg[0] == '-') {
            error = "unknown option " + std::string(arg);
            return false;
        } else if (options.file.empty()) {
            options.file = arg;
        } else {
            error = "one display file at a time";
            return false;
        }
    }
    if (options.file.empty()) {
        error = "no display file named";
        return false;
    }
    if (options.dump && !options.png.empty()) {
        error = "--png and --dump exclude each other";
        return false;
    }
    return true;
}

}  // namespace bbsview
