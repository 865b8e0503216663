// bbsview: a display file as the board shows it, on the terminal, as a dump or as a PNG.
#include <stdlib.h>
#include <unistd.h>

#include <iostream>

#include "host_common/terminal_text.h"
#include "tools/bbsview/dump.h"
#include "tools/bbsview/options.h"
#include "tools/bbsview/picture.h"
#include "tools/bbsview/png.h"
#include "tools/bbsview/terminal.h"
#include "tools/common/whole_file.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitUsage = 1;
constexpr int kExitFile = 2;

// Far more than any bulletin or art file; a larger picture would not fit a PNG's memory.
constexpr size_t kLargestDisplayFile = 4 << 20;

int Fail(int code, const std::string& message) {
    std::cerr << "bbsview: " << message << "\n";
    return code;
}

void ListCodes(const bbsview::Picture& picture, const std::string& file) {
    for (const bbsview::BoardCode& code : picture.codes)
        std::cerr << file << ":" << code.line << ": " << terminal_text::Safe(code.text)
                  << " (a board code, shown as it stands)\n";
}

}  // namespace

int main(int argc, char** argv) {
    bbsview::Options options;
    std::string error;
    if (!bbsview::ParseOptions(argc, argv, options, error)) {
        std::cerr << "bbsview: " << error << "\n" << bbsview::kUsage;
        return kExitUsage;
    }
    if (options.help || options.version) {
        std::cout << (options.help ? bbsview::kHelp : bbsview::kVersion);
        return kExitOk;
    }
    std::string bytes;
    if (!tools::ReadWholeFile(options.file, bytes, error, kLargestDisplayFile)) return Fail(kExitFile, error);

    bbsview::Picture picture = bbsview::InterpretDisplayFile(bytes, {.mark_codes = options.codes});
    if (picture.too_tall)
        return Fail(kExitFile, options.file + ": more than " + std::to_string(bbsview::kMostRows) +
                                   " rows, taller than any display file; nothing shown");
    if (options.codes) ListCodes(picture, options.file);

    if (!options.png.empty()) {
        std::string png;
        if (!bbsview::RenderPng(picture, options.ice, png, error)) return Fail(kExitFile, error);
        if (!tools::ReplaceFile(options.png, png, error)) return Fail(kExitFile, error);
        return kExitOk;
    }
    std::string shown;
    if (options.dump) {
        shown = bbsview::RenderDump(picture, options.ice);
    } else {
        bbsview::ColourMode mode =
            bbsview::ChooseColourMode(isatty(1) != 0, getenv("NO_COLOR"), getenv("COLORTERM"));
        shown = bbsview::RenderForTerminal(picture, mode, options.ice);
    }
    if (!tools::WriteStandardOutput(shown, error)) return Fail(kExitFile, error);
    return kExitOk;
}
