// bbsview: a display file as the board shows it, on the terminal, as a dump or as a PNG, or
// converted into the format another board reads.
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <iostream>

#include "host_common/cp437.h"
#include "host_common/replace_file.h"
#include "host_common/terminal_text.h"
#include "tools/bbsview/boards.h"
#include "tools/bbsview/dump.h"
#include "tools/bbsview/formats/format.h"
#include "tools/bbsview/formats/pcboard_check.h"
#include "tools/bbsview/options.h"
#include "tools/bbsview/picture.h"
#include "tools/bbsview/png.h"
#include "tools/bbsview/sauce.h"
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

// The notes of a writer, a run of cells in one row with the same note on one line.
void ListNotes(const std::vector<bbsview::CellNote>& notes, const std::string& out) {
    for (size_t i = 0; i < notes.size();) {
        size_t j = i + 1;
        while (j < notes.size() && notes[j].row == notes[i].row && notes[j].column == notes[j - 1].column + 1 &&
               notes[j].what == notes[i].what)
            ++j;
        std::cerr << "bbsview: " << out << ": row " << notes[i].row << ", column" << (j - i > 1 ? "s " : " ")
                  << notes[i].column;
        if (j - i > 1) std::cerr << "-" << notes[j - 1].column;
        std::cerr << ": " << notes[i].what << "\n";
        i = j;
    }
}

// SAUCE's file type for a format: PCBoard and Avatar have their own, ANSI too (also in UTF-8);
// Ctrl-A, pipe and Wildcat codes have none, so those files count as ASCII.
uint8_t SauceFileType(bbsview::Format format) {
    switch (format) {
        case bbsview::Format::kAnsi:
        case bbsview::Format::kUtf8: return 1;
        case bbsview::Format::kPcboard: return 4;
        case bbsview::Format::kAvatar: return 5;
        default: return 0;
    }
}

std::string Today() {
    time_t now = time(nullptr);
    struct tm local;
    localtime_r(&now, &local);
    char date[16];
    strftime(date, sizeof date, "%Y%m%d", &local);
    return date;
}

int Convert(const bbsview::Options& options, const bbsview::Picture& picture) {
    const bbsview::Board* board = options.board.empty() ? nullptr : bbsview::BoardNamed(options.board);
    bbsview::Format format = board ? board->format : *bbsview::FormatNamed(options.to);
    bbsview::WriteOptions write;
    write.ice = options.ice;
    if (board) write.highest_pipe_code = board->highest_pipe_code;
    std::string error;
    if (options.title_given) {
        if (!cp437::FromUtf8(options.title, write.title, error)) return Fail(kExitUsage, "--title: " + error);
    } else {
        write.title = bbsview::BulletinTitle(picture);
    }
    bbsview::Written written = bbsview::WriteFormat(format, picture, write);
    std::string out = board ? options.out + board->file_name : options.out.empty() ? "-" : options.out;
    ListNotes(written.notes, out == "-" ? "standard output" : out);
    bool sauce_record = options.sauce || (board && board->sauce);
    bool bright_backgrounds = false;
    for (const bbsview::Cell& cell : picture.cells) bright_backgrounds = bright_backgrounds || (cell.attribute & 0x80);
    if (format == bbsview::Format::kAnsi && options.ice && bright_backgrounds && !sauce_record)
        std::cerr << "bbsview: " << (out == "-" ? "standard output" : out)
                  << ": an ANSI file says iCE colours only in its SAUCE record (--sauce); without it these "
                     "backgrounds blink\n";
    if (sauce_record) {
        bbsview::Sauce sauce;
        sauce.title = write.title;
        sauce.date = Today();
        sauce.file_size = uint32_t(written.bytes.size());
        sauce.file_type = SauceFileType(format);
        sauce.lines = uint16_t(picture.rows);
        sauce.ice = options.ice;
        written.bytes += '\x1a';
        written.bytes += bbsview::SauceRecord(sauce);
    }
    if (!tools::ReplaceFile(out, written.bytes, error)) return Fail(kExitFile, error);
    return kExitOk;
}

}  // namespace

int main(int argc, char** argv) {
    host_common::WritesFailPastSizeLimit();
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

    if (options.check) {
        std::string shown;
        for (const bbsview::Finding& f : bbsview::CheckPcboard(bytes))
            shown += options.file + ":" + std::to_string(f.line) + ":" + std::to_string(f.column) + ": " + f.what + "\n";
        if (!tools::WriteStandardOutput(shown, error)) return Fail(kExitFile, error);
        return kExitOk;
    }
    // A SAUCE record is no part of the picture, even where no byte 26 stands before it; its iCE
    // flag makes bit 7 a bright background.
    std::optional<bbsview::Sauce> sauce = bbsview::ReadSauce(bytes);
    if (sauce) {
        bytes.resize(bytes.size() - bbsview::kSauceSize);
        if (sauce->ice) options.ice = true;
    }

    bbsview::Format from = *bbsview::FormatNamed(options.from);
    // A conversion lists the board codes with --codes but writes them in their own colours.
    bool converting = !options.to.empty() || !options.board.empty();
    bbsview::Picture picture = bbsview::ReadFormat(from, bytes, {.mark_codes = options.codes && !converting});
    if (picture.too_tall)
        return Fail(kExitFile, options.file + ": more than " + std::to_string(bbsview::kMostRows) +
                                   " rows, taller than any display file; nothing shown");
    if (options.codes) ListCodes(picture, options.file);

    if (converting) return Convert(options, picture);
    if (!options.png.empty()) {
        std::string png;
        if (!bbsview::RenderPng(picture, options.ice, png, error)) return Fail(kExitFile, error);
        if (!tools::ReplaceFile(options.png, png, error)) return Fail(kExitFile, error);
        return kExitOk;
    }
    std::string shown;
    if (options.dump) {
        shown = bbsview::RenderDump(picture, options.ice);
        if (sauce) shown += bbsview::DescribeSauce(*sauce);
    } else {
        bbsview::ColourMode mode =
            bbsview::ChooseColourMode(isatty(1) != 0, getenv("NO_COLOR"), getenv("COLORTERM"));
        shown = bbsview::RenderForTerminal(picture, mode, options.ice);
    }
    if (!tools::WriteStandardOutput(shown, error)) return Fail(kExitFile, error);
    return kExitOk;
}
