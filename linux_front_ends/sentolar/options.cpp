// The options of sentolar on Linux. The command tail names the configuration file, so an option
// is only what cannot be one: a tail that starts with "--" while no file of that name is there.
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "sentolar_front_end.h"
#include "generator/console.h"
#include "platform/host_pc/machine/front_end.h"

using namespace host::dos;
using namespace host::machine;

#ifndef SENTOLAR_VERSION
#error "the build gives SENTOLAR_VERSION"
#endif

namespace sentolar_host {
namespace {

std::string working_folder = "/";

std::string Usage() {
    std::string text =
        "Usage: sentolar [CONFIGURATION-FILE]\n"
        "       sentolar --check [CONFIGURATION-FILE]\n"
        "       sentolar --help | --version\n"
        "\n"
        "Writes the board's quote-of-the-day bulletin as the configuration file says (SENTOLAR.CFG\n"
        "in the current folder when none is named) and shows which quote it chose. On a terminal\n"
        "the screen stays in its colours; elsewhere it is plain text, on standard error when the\n"
        "run failed, and one line on standard error says what went wrong.\n"
        "\n"
        "  --check [FILE]  read the configuration as a run would, show its items, check the quotes\n"
        "                  file and the bulletin's folder; writes nothing, exits as a run would\n"
        "  --help          this text\n"
        "  --version       the program, its version and licence\n"
        "\n"
        "The configuration file: thirteen items, one per line, CR LF line ends, code page 437:\n";
    for (int item = 1; item <= kConfigurationItems; ++item) {
        char row[96];
        snprintf(row, sizeof row, "  %2d %-16s %s\n", item, kItemNames[item - 1].name, kItemNames[item - 1].meaning);
        text += row;
    }
    text +=
        "Blanks before an item are skipped; a comma ends an item too; an item that starts with \"\n"
        "runs to the next \". The quotes file holds one quote per line, at most 79 characters.\n"
        "\n"
        "Exit codes: 0 the bulletin was written; 1 the configuration file, or the quotes file\n"
        "(error 53), was not found; 2 any other failure.\n"
        "\n"
        "Environment:\n"
        "  PC_DRIVES     more DOS drives, e.g. \"D=/srv/bbs;E=/mnt/quotes\" (C: is /)\n"
        "  PC_TEXT_DUMP  a file for the final screen: 4,000 bytes of text memory and the cursor\n"
        "  NO_COLOR      no colours on a terminal\n"
        "  TERM=dumb     plain text on the terminal, as for a pipe\n"
        "\n"
        "More in sentolar(1).\n";
    return text;
}

constexpr char kVersion[] =
    "sentolar " SENTOLAR_VERSION " (SENTOLAR v1.1, the quote-of-the-day bulletin generator for TriBBS boards), "
    "for Linux\n"
    "SENTOLAR is freeware: copy and share it.\n";

[[noreturn]] void Finish(FILE* stream, const std::string& text, int status) {
    fputs(text.c_str(), stream);
    fflush(nullptr);
    exit(status);
}

}  // namespace

const std::string& WorkingFolder() { return working_folder; }

void TakeOptions(int, char**) {
    working_folder = host::machine::HostWorkingFolder();
    SaveDosDirectories();

    Text tail = CommandTail();
    std::string text = BytesOf(tail);
    if (text.compare(0, 2, "--") != 0) return;
    // A file of that name is what the run would read: it is no option.
    if (TextLength(FirstMatchingFile(UpperCase(tail))) != 0) return;

    size_t blank = text.find(' ');
    std::string word = text.substr(0, blank);
    size_t rest_start = blank == std::string::npos ? std::string::npos : text.find_first_not_of(' ', blank);
    std::string rest = rest_start == std::string::npos ? "" : text.substr(rest_start);
    if (word == "--check") RunCheck(rest);
    if ((word == "--help" || word == "--version") && rest.empty())
        Finish(stdout, word == "--help" ? Usage() : std::string(kVersion), 0);
    if (word == "--help" || word == "--version")
        SayOnStderr(word + " takes no argument");
    else
        SayOnStderr("unknown option " + AsBoardShowsIt(word) + " (and no file of that name)");
    Finish(stderr, Usage(), 2);
}

}  // namespace sentolar_host
