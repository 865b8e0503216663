// Files from Linux editors: line feeds without carriage returns, and UTF-8 where the board shows
// code page 437. Found and named, never changed: the program reads every byte as it stands.
#include <string.h>
#include <unistd.h>

#include <string>
#include <string_view>

#include "sentolar_front_end.h"
#include "host_common/cp437.h"
#include "host_common/terminal_text.h"
#include "platform/host_pc/machine/front_end.h"
#include "platform/pc.h"

using namespace host::dos;
using namespace host::machine;

namespace sentolar_host {

bool ReadDosFile(const std::string& dos_name, std::string& bytes) {
    bytes.clear();
    uint16_t handle = 0;
    if (dos_name.empty() || DosOpenFile(dos_name.c_str(), kDosAccessRead, handle) != 0) return false;
    char block[32768];
    uint16_t count_read = 0;
    while (DosReadFile(handle, block, sizeof block, count_read) == 0 && count_read > 0)
        bytes.append(block, count_read);
    DosCloseFile(handle);
    return true;
}

bool HasLinuxLineEnds(const std::string& bytes) {
    return bytes.find('\n') != std::string::npos && bytes.find('\r') == std::string::npos;
}

bool FileHasLinuxLineEnds(const std::string& dos_name) {
    uint16_t handle = 0;
    if (dos_name.empty() || DosOpenFile(dos_name.c_str(), kDosAccessRead, handle) != 0) return false;
    // An ordinary file shows a carriage return in its first block; only a file without one is
    // read to its end. One without a line feed in its first 32,751 bytes either has a first line
    // too long whatever its line ends (a device such as C:\DEV\ZERO, a sparse file): no more
    // of it is read.
    char block[4096];
    uint16_t count_read = 0;
    bool line_feed = false;
    bool carriage_return = false;
    uint64_t total = 0;
    while (!carriage_return && (line_feed || total <= 32750) &&
           DosReadFile(handle, block, sizeof block, count_read) == 0 && count_read > 0) {
        std::string_view bytes(block, count_read);
        carriage_return = bytes.find('\r') != std::string_view::npos;
        line_feed = line_feed || bytes.find('\n') != std::string_view::npos;
        total += count_read;
    }
    DosCloseFile(handle);
    return line_feed && !carriage_return;
}

bool IsUtf8BeyondAscii(const std::string& bytes) {
    bool beyond_ascii = false;
    for (size_t at = 0; at < bytes.size();) {
        if (uint8_t(bytes[at]) < 0x80) {
            ++at;
            continue;
        }
        char32_t character = 0;
        size_t length = cp437::DecodeUtf8(bytes.data() + at, bytes.size() - at, character);
        if (length == 0) return false;
        beyond_ascii = true;
        at += length;
    }
    return beyond_ascii;
}

std::string AsBoardShowsIt(const std::string& bytes) { return cp437::ToUtf8(bytes); }

std::string BytesOf(const Text& text) { return std::string(text.Data() ? text.Data() : "", size_t(text.Length())); }

std::string ShellNameOf(const std::string& dos_name, const std::string& working_folder) {
    std::string path = host::machine::HostPathOfDosName(dos_name);
    if (path.empty() || access(path.c_str(), F_OK) != 0) return AsBoardShowsIt(dos_name);
    std::string folder = working_folder == "/" ? "/" : working_folder + "/";
    if (path.compare(0, folder.size(), folder) == 0 && path.find('/', folder.size()) == std::string::npos)
        return terminal_text::Safe(path.substr(folder.size()));
    return terminal_text::Safe(path);
}

namespace {

struct DosDirectories {
    uint8_t current_drive = 2;
    std::string directories[26];  // "" where no drive is
};
DosDirectories saved;

}  // namespace

void SaveDosDirectories() {
    saved.current_drive = DosGetCurrentDrive();
    for (uint8_t drive = 0; drive < 26; ++drive) {
        char path[64];
        saved.directories[drive].clear();
        if (DosGetCurrentDirectory(uint8_t(drive + 1), path) == 0)
            saved.directories[drive] = std::string(1, char('A' + drive)) + ":\\" + path;
    }
}

void RestoreDosDirectories() {
    // A drive whose current directory is the saved one already (the program went back to it)
    // keeps it, without its path being looked up again; a path cut to DOS's 63 bytes is not
    // the same directory for certain.
    for (uint8_t drive = 0; drive < 26; ++drive) {
        const std::string& directory = saved.directories[drive];
        if (directory.empty()) continue;
        char path[64];
        if (DosGetCurrentDirectory(uint8_t(drive + 1), path) == 0 && strlen(path) < 63 &&
            directory.compare(3, std::string::npos, path) == 0)
            continue;
        DosChangeDirectory(directory.c_str());
    }
    DosSelectDrive(saved.current_drive);
}

std::string HintForLinuxLineEnds(bool quotes_file, const std::string& shell_name) {
    if (quotes_file)
        return "hint: " + shell_name +
               " has Linux line ends (LF without CR), so sentolar reads it as one long line; convert it with "
               "quotefile import " + shell_name + " -o QUOTES.NEW, or with unix2dos " + shell_name;
    return "hint: " + shell_name +
           " has Linux line ends (LF without CR), so its lines run together into one item; convert it with "
           "unix2dos " + shell_name;
}

std::string HintForUtf8Quote(int line, const std::string& quote, const std::string& shell_name) {
    return "hint: quote " + std::to_string(line) + " of " + shell_name + " is UTF-8 text: \"" +
           terminal_text::Safe(quote) + "\" shows on the board as \"" + AsBoardShowsIt(quote) +
           "\"; convert the file with quotefile import " + shell_name +
           " -o QUOTES.NEW, or with iconv -f UTF-8 -t CP437";
}

std::string HintForUtf8Items(const std::vector<int>& items, const std::string& sample, const std::string& shell_name) {
    std::string numbers;
    for (size_t i = 0; i < items.size(); ++i)
        numbers += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + std::to_string(items[i]);
    return "hint: " + std::string(items.size() == 1 ? "item " : "items ") + numbers + " of " + shell_name +
           (items.size() == 1 ? " is" : " are") + " UTF-8 text: \"" + terminal_text::Safe(sample) +
           "\" shows on the board as \"" + AsBoardShowsIt(sample) +
           "\"; convert the file with iconv -f UTF-8 -t CP437 " + shell_name + " -o CONFIG.NEW";
}

std::vector<std::string> HintsForRun(const RunStory& story, const std::string& working_folder) {
    std::vector<std::string> hints;
    std::string configuration = story.configuration_file.empty() ? kDefaultConfigurationName : story.configuration_file;
    // A file's name for the shell is looked up only for a hint that names it.
    auto configuration_name = [&] { return ShellNameOf(configuration, working_folder); };
    if (!story.items.empty() || !story.errors.empty()) {
        if (FileHasLinuxLineEnds(configuration))
            hints.push_back(HintForLinuxLineEnds(false, configuration_name()));
    }
    std::vector<int> utf8_items;
    for (int item = 1; item <= int(story.items.size()); ++item)
        if (item != 2 && IsUtf8BeyondAscii(story.Item(item))) utf8_items.push_back(item);
    if (!utf8_items.empty())
        hints.push_back(HintForUtf8Items(utf8_items, story.Item(utf8_items.front()), configuration_name()));

    std::string quotes = story.Item(kItemQuoteFileName);
    if (!quotes.empty()) {
        auto quotes_name = [&] { return ShellNameOf(quotes, working_folder); };
        // Two quotes or more were counted only at a carriage return, so such a file has one
        // and is not read again for the question.
        bool carriage_return_seen = story.quote_count >= 2;
        if (!carriage_return_seen && FileHasLinuxLineEnds(quotes))
            hints.push_back(HintForLinuxLineEnds(true, quotes_name()));
        if (story.quote_index > 0 && IsUtf8BeyondAscii(story.quote))
            hints.push_back(HintForUtf8Quote(story.quote_index, story.quote, quotes_name()));
    }
    return hints;
}

void SayOnStderr(const std::string& line) {
    // Names and texts from the user's files are in the line: nothing in them reaches the
    // terminal as a control byte, and the line stays one line.
    std::string out = "sentolar: " + terminal_text::Safe(line) + "\n";
    size_t done = 0;
    while (done < out.size()) {
        ssize_t n = write(2, out.data() + done, out.size() - done);
        if (n <= 0) return;
        done += size_t(n);
    }
}

}  // namespace sentolar_host
