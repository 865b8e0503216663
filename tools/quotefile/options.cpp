// quotefile's options and its --help text.
#include "tools/quotefile/options.h"

#include <stdlib.h>

#include <string_view>

namespace quotefile {

const char kUsage[] =
    "usage: quotefile import [--from fortune|lines] [--encoding ENCODING]\n"
    "                        [--width N] [--max-lines N] [--quiet] IN... -o OUT\n"
    "       quotefile export --to mystic|maximus|fortune|lines IN -o OUT\n"
    "       quotefile check FILE\n"
    "       quotefile --help | --version\n";

const char kHelp[] =
    "usage: quotefile import [--from fortune|lines] [--encoding ENCODING]\n"
    "                        [--width N] [--max-lines N] [--quiet] IN... -o OUT\n"
    "       quotefile export --to mystic|maximus|fortune|lines IN -o OUT\n"
    "       quotefile check FILE\n"
    "       quotefile --help | --version\n"
    "\n"
    "Makes and checks quotes files for sentolar: one quote a line, code page 437,\n"
    "CR LF line ends, at most 79 characters a quote.\n"
    "\n"
    "import  reads fortune collections (quotes of several lines between lines of\n"
    "        a single %, with or without their NAME.dat index) or files of one\n"
    "        quote a line; joins a quote's lines with single blanks, collapses\n"
    "        white space, puts plain stand-ins for curly quotes, dashes and the\n"
    "        ellipsis, and writes OUT (- for standard output). Left out, each\n"
    "        reported with its line and its first words: quotes of more lines\n"
    "        than --max-lines, quotes with a line that looks like a drawing or a\n"
    "        table, quotes with a character that code page 437 lacks, quotes\n"
    "        longer than the width; and, counted only, empty quotes and exact\n"
    "        duplicates. A folder among the INs is skipped, a file named twice\n"
    "        (a link to one already read) is read once, a NAME.dat index on its\n"
    "        own is skipped. A summary of the counts follows.\n"
    "  --from fortune|lines  the form of every IN (default: a fortune\n"
    "                        collection when it has an index or a line of a\n"
    "                        single %, else one quote a line)\n"
    "  --encoding ENCODING   utf-8, cp437, latin1 (ISO 8859-1) or cp850, for\n"
    "                        every IN (default: UTF-8 when a file is valid\n"
    "                        UTF-8, else code page 437, with a warning for a\n"
    "                        file that is not plain ASCII)\n"
    "  --width N             the longest quote to keep, 1 to 79 (default 79)\n"
    "  --max-lines N         the most lines a kept quote had, 1 to 99\n"
    "                        (default 2)\n"
    "  --quiet               only errors; no notes, findings or summary\n"
    "\n"
    "export  writes the quotes of the quotes file IN for a board's own quote\n"
    "        feature: mystic (quotes.dat for |QO: a line starting with * before\n"
    "        each quote), maximus (the file of \"Uses Quote\": quotes separated by\n"
    "        blank lines), fortune (a % line after each quote, UTF-8, with the\n"
    "        index OUT.dat that fortune reads), lines (one quote a line, UTF-8).\n"
    "\n"
    "check   reports, with line numbers, what would make sentolar fail or show\n"
    "        garbage: lines longer than 79 or than a text can hold, line ends\n"
    "        other than CR LF, UTF-8, control bytes, byte 26 before the end,\n"
    "        empty lines, a file without any line; each with the command that\n"
    "        mends it.\n"
    "\n"
    "Every OUT is replaced whole, keeping its owner, group and mode; a link is\n"
    "replaced, not followed; a device or FIFO is written to, not replaced.\n"
    "\n"
    "Exit codes: 0 done (check: nothing found); 1 check found something; 2 wrong\n"
    "arguments, or a file that cannot be read, is too large, or cannot be\n"
    "written; 3 import or export found no quote to write (OUT stays as it was).\n";

const char kVersion[] =
    "quotefile " TOOLS_VERSION " (quotes files for sentolar, and for the boards' own quote features), for Linux\n"
    "Freeware: copy and share it.\n";

namespace {

bool ParseWidth(std::string_view text, size_t& width) {
    if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    width = size_t(atoi(std::string(text).c_str()));
    return width >= 1 && width <= kLongestQuote;
}

bool ParseMaxLines(std::string_view text, int& lines) {
    if (text.empty() || text.size() > 2 || text.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    lines = atoi(std::string(text).c_str());
    return lines >= 1;
}

// import and export: their options, inputs and -o OUT.
bool ParseConversion(int argc, char** argv, Options& options, std::string& error) {
    for (int i = 2; i < argc; ++i) {
        std::string_view arg = argv[i];
        bool has_value = i + 1 < argc;
        if (arg == "--quiet") {
            options.quiet = true;
        } else if (options.command == Command::kExport &&
                   (arg == "--from" || arg == "--encoding" || arg == "--width" || arg == "--max-lines")) {
            error = std::string(arg) + " is for import; export reads a quotes file as sentolar does";
            return false;
        } else if (arg == "--from" || arg == "--encoding" || arg == "--width" || arg == "--max-lines" ||
                   arg == "-o" || (options.command == Command::kExport && arg == "--to")) {
            if (!has_value) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            std::string_view value = argv[++i];
            if (arg == "-o") {
                options.output = value;
            } else if (arg == "--from" && (value == "fortune" || value == "lines")) {
                options.import.form = value == "fortune" ? Form::kFortune : Form::kLines;
            } else if (arg == "--encoding" && ParseEncoding(value, options.import.encoding)) {
            } else if (arg == "--width" && ParseWidth(value, options.import.width)) {
            } else if (arg == "--max-lines" && ParseMaxLines(value, options.import.max_lines)) {
            } else if (arg == "--to" && ParseExportFormat(value, options.format)) {
                options.has_format = true;
            } else {
                error = "bad value for " + std::string(arg) + ": " + std::string(value);
                return false;
            }
        } else if (arg.size() > 1 && arg[0] == '-') {
            error = "unknown option " + std::string(arg);
            return false;
        } else {
            options.inputs.emplace_back(arg);
        }
    }
    if (options.inputs.empty()) {
        error = "no input file named";
        return false;
    }
    if (options.output.empty()) {
        error = "no output file named (-o OUT)";
        return false;
    }
    if (options.command == Command::kExport) {
        if (!options.has_format) {
            error = "export needs --to mystic|maximus|fortune|lines";
            return false;
        }
        if (options.inputs.size() != 1) {
            error = "export takes one quotes file";
            return false;
        }
    }
    return true;
}

}  // namespace

bool ParseOptions(int argc, char** argv, Options& options, std::string& error) {
    std::string_view command = argc > 1 ? argv[1] : "";
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "--help") command = "--help";
    if (command == "--help" || command == "help") {
        options.command = Command::kHelp;
        return true;
    }
    if (command == "--version") {
        options.command = Command::kVersion;
        if (argc == 2) return true;
        error = "--version takes no argument";
        return false;
    }
    if (command == "import" || command == "export") {
        options.command = command == "import" ? Command::kImport : Command::kExport;
        return ParseConversion(argc, argv, options, error);
    }
    if (command == "check") {
        options.command = Command::kCheck;
        if (argc != 3 || (argv[2][0] == '-' && argv[2][1] != '\0')) {
            error = "check takes one file";
            return false;
        }
        options.inputs.emplace_back(argv[2]);
        return true;
    }
    error = command.empty() ? "no command given" : "unknown command " + std::string(command);
    return false;
}

}  // namespace quotefile
