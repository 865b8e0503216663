// quotefile's options and its --help text.
#include "tools/quotefile/options.h"

#include <stdlib.h>

#include <string_view>

namespace quotefile {

const char kUsage[] =
    "usage: quotefile import [--from fortune|lines] [--encoding utf-8|cp437]\n"
    "                        [--width N] IN... -o OUT\n"
    "       quotefile check FILE\n";

const char kHelp[] =
    "usage: quotefile import [--from fortune|lines] [--encoding utf-8|cp437]\n"
    "                        [--width N] IN... -o OUT\n"
    "       quotefile check FILE\n"
    "\n"
    "Makes and checks quotes files for sentolar: one quote a line, code page 437,\n"
    "CR LF line ends, at most 79 characters a quote.\n"
    "\n"
    "import  reads fortune collections (quotes of several lines between lines of\n"
    "        a single %, with or without their NAME.dat index) or files of one\n"
    "        quote a line, in UTF-8 or code page 437; joins a quote's lines with\n"
    "        single blanks, collapses white space, puts plain stand-ins for curly\n"
    "        quotes, dashes and the ellipsis, and writes OUT (- for standard\n"
    "        output). Left out: quotes longer than the width and quotes with a\n"
    "        character that code page 437 lacks (both reported with their line),\n"
    "        empty quotes and exact duplicates. A summary of the counts follows.\n"
    "  --from fortune|lines    the form of every IN (default: a fortune\n"
    "                          collection when it has an index or a line of a\n"
    "                          single %, else one quote a line)\n"
    "  --encoding utf-8|cp437  the encoding of every IN (default: UTF-8 when a\n"
    "                          file is valid UTF-8, else code page 437)\n"
    "  --width N               the longest quote to keep, 1 to 79 (default 79)\n"
    "\n"
    "check   reports, with line numbers, what would make sentolar fail or show\n"
    "        garbage: lines longer than 79 or than a text can hold, line ends\n"
    "        other than CR LF, UTF-8, control bytes, byte 26 before the end,\n"
    "        empty lines, a file without any line.\n"
    "\n"
    "Exit codes: 0 done (check: nothing found); 1 check found something; 2 wrong\n"
    "arguments, or a file that cannot be read or written; 3 import found no\n"
    "quote to write (OUT stays as it was).\n";

namespace {

bool ParseWidth(std::string_view text, size_t& width) {
    if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    width = size_t(atoi(std::string(text).c_str()));
    return width >= 1 && width <= kLongestQuote;
}

bool ParseImport(int argc, char** argv, Options& options, std::string& error) {
    for (int i = 2; i < argc; ++i) {
        std::string_view arg = argv[i];
        bool has_value = i + 1 < argc;
        if (arg == "--from" || arg == "--encoding" || arg == "--width" || arg == "-o") {
            if (!has_value) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            std::string_view value = argv[++i];
            if (arg == "-o") {
                options.output = value;
            } else if (arg == "--from" && (value == "fortune" || value == "lines")) {
                options.import.form = value == "fortune" ? Form::kFortune : Form::kLines;
            } else if (arg == "--encoding" && (value == "utf-8" || value == "cp437")) {
                options.import.encoding = value == "utf-8" ? Encoding::kUtf8 : Encoding::kCp437;
            } else if (arg == "--width" && ParseWidth(value, options.import.width)) {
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
    if (command == "import") {
        options.command = Command::kImport;
        return ParseImport(argc, argv, options, error);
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
