// The account of a run in one line: which error, what it means here, and the file, item or line
// it concerns, told from the notes the program handed over and the step it was in.
#include <stdio.h>
#include <sys/stat.h>

#include <string>

#include "sentolar_front_end.h"
#include "generator/driver.h"
#include "generator/run_notes.h"
#include "host_common/cp437.h"
#include "platform/host_pc/machine/front_end.h"

using namespace host::dos;
using namespace host::machine;

namespace sentolar_host {

const char* ErrorMeaning(int number) {
    switch (number) {
    case 4: return "no data item left";
    case 5: return "illegal argument";
    case 7: return "not enough memory";
    case 14: return "out of text memory";
    case 15: return "text longer than 32,750 bytes";
    case 27: return "printer out of paper";
    case 51: return "internal file system error";
    case 52: return "file number not open";
    case 53: return "file not found";
    case 54: return "wrong file mode";
    case 55: return "file number already open";
    case 57: return "device input/output error";
    case 61: return "disk full";
    case 62: return "input past end of file";
    case 64: return "bad file name";
    case 67: return "too many open files";
    case 68: return "device unavailable";
    case 70: return "permission denied";
    case 71: return "disk not ready";
    case 72: return "disk media error";
    case 75: return "path or file access error";
    case 76: return "path not found";
    default: return number >= 241 ? "internal failure" : "";
    }
}

RunStory GatherRunStory() {
    RunStory story;
    for (const host::machine::RunNote& note : host::machine::RunNotes()) {
        switch (note.topic) {
        case kNoteConfigurationFile: story.configuration_file = note.bytes; break;
        case kNoteConfigurationItem:
            if (note.number == int32_t(story.items.size()) + 1) story.items.push_back(note.bytes);
            break;
        case kNoteQuoteCount: story.quote_count = note.number; break;
        case kNoteChosenQuote:
            story.quote_index = note.number;
            story.quote = note.bytes;
            break;
        case kNoteError: story.errors.push_back({note.number, 0, false}); break;
        case kNoteErrorPlace:
            if (!story.errors.empty()) story.errors.back().place = note.number;
            break;
        case kNoteErrorTrapped:
            if (!story.errors.empty()) story.errors.back().trapped = note.number != 0;
            break;
        }
    }
    return story;
}

namespace {

std::string Number(int n) { return std::to_string(n); }

// "character U+20AC" and the character itself; a control character by its number alone.
std::string CharacterName(char32_t character) {
    char number[16];
    snprintf(number, sizeof number, "U+%04X", unsigned(character));
    bool control = character < 0x20 || (character >= 0x7F && character < 0xA0);
    return "character " + std::string(number) + (control ? "" : " (" + cp437::EncodeUtf8(character) + ")");
}

// "QuoteFileName, item 7 of SENTOLAR.CFG"
std::string ItemOf(int item, const std::string& configuration) {
    std::string name = item >= 1 && item <= 13 ? kItemNames[item - 1].name : "?";
    return name + ", item " + Number(item) + " of " + configuration;
}

bool IsHiddenName(const std::string& name) {
    size_t last = name.find_last_of(":\\/");
    size_t start = last == std::string::npos ? 0 : last + 1;
    return start < name.size() && name[start] == '.';
}

// Blanks at the start of a name survive a TAB before them; DOS takes no such name.
bool StartsWithBlank(const std::string& name) { return !name.empty() && name[0] == ' '; }

bool StartsWithDrive(const std::string& directory) {
    return directory.size() >= 2 && directory[1] == ':' &&
           ((directory[0] >= 'A' && directory[0] <= 'Z') || (directory[0] >= 'a' && directory[0] <= 'z'));
}

std::string WhileReadingConfiguration(int number, const RunStory& story, const std::string& configuration) {
    int item = int(story.items.size()) + 1;
    switch (number) {
    case 62:
        if (story.items.empty()) return configuration + " holds no item; sentolar needs 13, one per line";
        return configuration + " ends after item " + Number(item - 1) + " (" + kItemNames[item - 2].name +
               "); sentolar needs 13 items, one per line";
    case 53: return "configuration file " + configuration + " vanished before it could be read";
    case 64: return "the configuration file name " + configuration + " holds a * or ?";
    case 75: return "configuration file " + configuration + " cannot be read (access denied)";
    case 15: return ItemOf(item, configuration) + ", is longer than 32,750 characters";
    default: return std::string(ErrorMeaning(number)) + " while reading " + ItemOf(item, configuration);
    }
}

std::string WhileReadingQuotes(int number, const RunStory& story, const std::string& configuration) {
    std::string quotes = AsBoardShowsIt(story.Item(kItemQuoteFileName));
    std::string where = "quotes file " + quotes + " (" + ItemOf(kItemQuoteFileName, configuration) + ")";
    switch (number) {
    case 53:
        if (StartsWithBlank(quotes)) return where + " not found: the name starts with a blank, which no DOS name does";
        return where + " not found";
    case 64:
        if (quotes.empty()) return ItemOf(kItemQuoteFileName, configuration) + ", is empty: it must name the quotes file";
        return where + ": the name holds a * or ?";
    case 76: return where + ": a folder on its path is not there";
    case 75:
        if (struct stat st; stat(HostPathOfDosName(story.Item(kItemQuoteFileName)).c_str(), &st) == 0 &&
                            S_ISREG(st.st_mode) && uint64_t(st.st_size) > UINT32_MAX)
            return where + " is " + std::to_string(uint64_t(st.st_size)) +
                   " bytes long; DOS reads a file only up to 4,294,967,295 bytes";
        return where + " cannot be read (access denied, or it is a folder)";
    case 15: return "quotes file " + quotes + " has a line longer than 32,750 characters";
    case 5:
        if (story.quote_index > 0)
            return "quote " + Number(story.quote_index) + " of " + quotes + " is " + Number(int(story.quote.size())) +
                   " characters long; at most " + Number(kLongestQuote) + " fit the bulletin";
        [[fallthrough]];
    default: return std::string(ErrorMeaning(number)) + " while reading quotes file " + quotes;
    }
}

std::string WhileWritingBulletin(int number, const RunStory& story, const std::string& configuration) {
    std::string directory = AsBoardShowsIt(story.Item(kItemOutputDirectory));
    std::string file = AsBoardShowsIt(story.Item(kItemOutputFileName));
    std::string bulletin = "bulletin " + directory + "\\" + file;
    std::string items = " (OutputDirectory and OutputFileName, items 3 and 4 of " + configuration + ")";
    switch (number) {
    case 5:
        if (directory.empty())
            return ItemOf(kItemOutputDirectory, configuration) +
                   ", is empty: it must name a drive and folder, as C:\\BBS\\TEXT";
        break;
    case 76:
        if (!StartsWithDrive(directory))
            return bulletin + ": path not found; " + ItemOf(kItemOutputDirectory, configuration) +
                   ", must start with a drive letter, as C:\\BBS\\TEXT";
        return bulletin + ": path not found" + items;
    case 64:
        if (file.empty()) return ItemOf(kItemOutputFileName, configuration) + ", is empty: it must name the bulletin file";
        return bulletin + ": the file name holds a * or ?" + items;
    case 53:
        if (StartsWithBlank(file))
            return bulletin + " cannot be made: the file name starts with a blank, which no DOS name does" + items;
        break;
    case 75:
        if (!host::dos::HostFailureReason().empty())
            return bulletin + " cannot be written: " + host::dos::HostFailureReason() + items;
        return bulletin + " cannot be written: it is read-only, or access is denied" + items;
    case 70: return bulletin + " cannot be written: the disk is write-protected or the file is locked";
    case 61: return "the disk is full: " + bulletin + " could not be written whole";
    }
    return std::string(ErrorMeaning(number)) + " while writing " + bulletin;
}

}  // namespace

std::string ExplainRun(const RunStory& story, int status, const std::string& working_folder) {
    if (status == 0) return "";
    // Names are code page 437, shown here as the screen shows them.
    std::string configuration =
        story.configuration_file.empty() ? kDefaultConfigurationName : AsBoardShowsIt(story.configuration_file);
    if (story.errors.empty()) {
        if (status != 1) return "the run was stopped (exit code " + Number(status) + ")";
        std::string line = "configuration file " + configuration + " not found in " + working_folder;
        if (host::machine::HostWorkingFolderDeleted())
            return line + ", the working folder, which was deleted before the run: start sentolar in a folder that exists";
        if (IsHiddenName(configuration))
            line += " (a name that starts with a dot is a hidden file, which does not count)";
        if (char32_t lost = host::machine::CommandTailLostCharacter())
            line += ": the command line's " + CharacterName(lost) + " has no code page 437 form (" +
                    AsBoardShowsIt("\x1A") + " stands for it), so the name finds no file";
        return line + "; sentolar --help shows how to call it";
    }
    const RunStory::Raised& first = story.errors.front();
    const RunStory::Raised& last = story.errors.back();
    // As the trap decided: an error it did not take (the last one raised) ended in the one-line
    // report.
    if (!last.trapped) {
        std::string line = "error " + Number(last.number) + ": " + ErrorMeaning(last.number) + ", untrapped (\"Error " +
                           Number(last.number) + " at pgm-ctr: " + Number(last.place) + "\")";
        if (story.errors.size() > 1)
            line += " while the error screen of error " + Number(first.number) + " (" + ErrorMeaning(first.number) +
                    ") was drawn";
        return line;
    }
    std::string what;
    switch (first.place) {
    case kStepConfiguration: what = WhileReadingConfiguration(first.number, story, configuration); break;
    case kStepCountQuotes:
    case kStepPickQuote:
    case kStepFetchQuote: what = WhileReadingQuotes(first.number, story, configuration); break;
    case kStepBulletin: what = WhileWritingBulletin(first.number, story, configuration); break;
    default: what = std::string(ErrorMeaning(first.number)) + " (step " + Number(first.place) + " of the run)"; break;
    }
    return "error " + Number(first.number) + ": " + what;
}

}  // namespace sentolar_host
