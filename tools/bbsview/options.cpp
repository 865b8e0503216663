// bbsview's options and its --help text.
#include "tools/bbsview/options.h"

#include <string_view>

#include "tools/bbsview/boards.h"
#include "tools/bbsview/formats/format.h"

namespace bbsview {

const char kUsage[] =
    "usage: bbsview [--from FORMAT] [--ice] [--codes] [--png OUT.png | --dump] FILE\n"
    "       bbsview [--from FORMAT] [--ice] --to FORMAT [--sauce] [--title TEXT] [-o OUT] FILE\n"
    "       bbsview [--ice] --board NAME [--title TEXT] -o DIR/ FILE\n"
    "       bbsview --check FILE\n";

const char kHelp[] =
    "usage: bbsview [--from FORMAT] [--ice] [--codes] [--png OUT.png | --dump] FILE\n"
    "       bbsview [--from FORMAT] [--ice] --to FORMAT [--sauce] [--title TEXT] [-o OUT] FILE\n"
    "       bbsview [--ice] --board NAME [--title TEXT] -o DIR/ FILE\n"
    "       bbsview --check FILE\n"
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
    "  --from FORMAT  FILE is in FORMAT (below), not in @X codes\n"
    "  --to FORMAT    write the picture in FORMAT, cell for cell: to OUT, or to\n"
    "                 standard output without -o or with -o -\n"
    "  --sauce        add byte 26 and a SAUCE record (title, width 80, lines,\n"
    "                 iCE flag, font IBM VGA); not for html\n"
    "  --title TEXT   the SAUCE and page title (else the bulletin's header title)\n"
    "  --board NAME   the format and file name that board reads, into -o DIR/:\n"
    "                 synchronet, enigma, wwiv, mystic, pcboard, wildcat, maximus\n"
    "  --check        list what other readers of @X codes show otherwise (@X00,\n"
    "                 @XFF, a lone @, lower-case digits, backgrounds 8-F)\n"
    "  --help         this text\n"
    "  --version      the program and its version\n"
    "\n"
    "Formats: pcboard (@X codes), ansi (CSI colour sequences, code page 437),\n"
    "utf8 (the same in UTF-8), synchronet (Ctrl-A codes), pipe (|00-|31),\n"
    "wildcat (@1E@), avatar (AVT/0), html (a web page). Where a format cannot\n"
    "show a cell as it is, the nearest look-alike is written and standard error\n"
    "says which cells differ.\n"
    "\n"
    "Colour codes: @X and two upper-case hex digits, background then foreground;\n"
    "@X00 saves the colours in force, @XFF restores them; anything else is text.\n"
    "Byte 26 ends the file; a SAUCE record after it sets iCE colours when its\n"
    "flag says so. On a terminal: 24-bit colours where COLORTERM is truecolor or\n"
    "24bit, else the 16 ANSI colours; plain text when NO_COLOR is set or the\n"
    "output is no terminal.\n"
    "\n"
    "OUT.png and OUT are replaced whole, keeping their owner, group and mode; a\n"
    "link is replaced, not followed; a device or FIFO is written to, not replaced.\n"
    "\n"
    "Exit codes: 0 shown or written; 1 wrong arguments; 2 FILE cannot be read\n"
    "(a FIFO, a device, more than 4 MiB) or the output cannot be written.\n";

const char kVersion[] =
    "bbsview " TOOLS_VERSION " (display files as the board shows them), for Linux\n"
    "Freeware: copy and share it.\n";

namespace {

bool Value(int argc, char** argv, int& i, std::string& value, const char* need, std::string& error) {
    if (i + 1 >= argc) {
        error = need;
        return false;
    }
    value = argv[++i];
    return true;
}

bool Check(const Options& options, std::string& error) {
    if (options.file.empty()) {
        error = "no display file named";
        return false;
    }
    if (!FormatNamed(options.from)) {
        error = "--from: no format " + options.from + " (" + kFormatNames + ")";
        return false;
    }
    if (!options.to.empty() && !FormatNamed(options.to)) {
        error = "--to: no format " + options.to + " (" + kFormatNames + ")";
        return false;
    }
    if (!options.board.empty() && !BoardNamed(options.board)) {
        error = "--board: no board " + options.board + " (" + kBoardNames + ")";
        return false;
    }
    bool converting = !options.to.empty() || !options.board.empty();
    int modes = (options.dump ? 1 : 0) + (!options.png.empty() ? 1 : 0) + (converting ? 1 : 0) + (options.check ? 1 : 0);
    if (modes > 1 || (!options.to.empty() && !options.board.empty())) {
        error = "--png, --dump, --to, --board and --check exclude each other";
        return false;
    }
    if (!converting && (!options.out.empty() || options.sauce || options.title_given)) {
        error = "-o, --sauce and --title go with --to or --board";
        return false;
    }
    if (options.sauce && options.to == "html") {
        error = "--sauce: a web page carries no SAUCE record";
        return false;
    }
    if (!options.board.empty() && (options.out.empty() || options.out.back() != '/')) {
        error = "--board needs the board's folder as -o DIR/";
        return false;
    }
    if (options.check && options.from != "pcboard") {
        error = "--check reads @X codes (--from pcboard)";
        return false;
    }
    return true;
}

}  // namespace

bool ParseOptions(int argc, char** argv, Options& options, std::string& error) {
    bool files_only = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        bool ok = true;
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
        } else if (!files_only && arg == "--sauce") {
            options.sauce = true;
        } else if (!files_only && arg == "--check") {
            options.check = true;
        } else if (!files_only && arg == "--png") {
            ok = Value(argc, argv, i, options.png, "--png needs the name of the image file", error);
        } else if (!files_only && arg == "--from") {
            ok = Value(argc, argv, i, options.from, "--from needs a format", error);
        } else if (!files_only && arg == "--to") {
            ok = Value(argc, argv, i, options.to, "--to needs a format", error);
        } else if (!files_only && arg == "--board") {
            ok = Value(argc, argv, i, options.board, "--board needs the name of a board", error);
        } else if (!files_only && arg == "-o") {
            ok = Value(argc, argv, i, options.out, "-o needs the name of the output file", error);
        } else if (!files_only && arg == "--title") {
            ok = Value(argc, argv, i, options.title, "--title needs a text", error);
            options.title_given = true;
        } else if (!files_only && arg.size() > 1 && arg[0] == '-') {
            error = "unknown option " + std::string(arg);
            return false;
        } else if (options.file.empty()) {
            options.file = arg;
        } else {
            error = "one display file at a time";
            return false;
        }
        if (!ok) return false;
    }
    return Check(options, error);
}

}  // namespace bbsview
