// sentolar's front end on Linux: what a sysop there needs beyond what the program shows on DOS.
// The options that cannot be file names (--help, --version, --check), one line on standard
// error that explains a failure, and hints about files from Linux editors. Host-only: it is
// linked into the Linux sentolar alone and reads the run from the notes the program hands over.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "generator/console.h"
#include "generator/quotes.h"
#include "generator/run_rules.h"

namespace sentolar_host {

// What an error number means ("" for a number the program does not raise).
const char* ErrorMeaning(int number);

// The run as its notes tell it.
struct RunStory {
    std::string configuration_file;
    std::vector<std::string> items;  // items 1 to n, as read
    int32_t quote_count = -1;        // -1: not counted
    int32_t quote_index = 0;         // 0: none chosen
    std::string quote;
    struct Raised {
        int number;
        int place;      // the driver's step (kStep...)
        bool trapped;   // the error trap took it (else the untrapped-error report)
    };
    std::vector<Raised> errors;      // in the order raised

    // Item n (1 to 13), "" when it was not read.
    std::string Item(int n) const { return n >= 1 && n <= int(items.size()) ? items[size_t(n - 1)] : ""; }
};
RunStory GatherRunStory();

// The line that explains a failed run, without the program's name; "" for status 0.
// working_folder is the host folder the run started in.
std::string ExplainRun(const RunStory& story, int status, const std::string& working_folder);

// ---- files and their forms ----

// The whole file that a DOS name opens, read through the PC as the program reads it; false when
// it cannot be opened.
bool ReadDosFile(const std::string& dos_name, std::string& bytes);
// Line feeds and not one carriage return: saved by an editor with Linux line ends.
bool HasLinuxLineEnds(const std::string& bytes);
// The same for the file that a DOS name opens (false when it cannot be opened).
bool FileHasLinuxLineEnds(const std::string& dos_name);
// Valid UTF-8 with at least one character beyond ASCII.
bool IsUtf8BeyondAscii(const std::string& bytes);
// How the bytes show on the board (code page 437), as UTF-8.
std::string AsBoardShowsIt(const std::string& bytes);
// A name for the file that a shell in the working folder understands: its host path, relative
// when it lies in that folder; the DOS name, as the board shows it, when no host file stands
// behind it.
std::string ShellNameOf(const std::string& dos_name, const std::string& working_folder);

// The DOS drive and the current directory of every drive, as the run started with them; put
// back before the files are looked at again, so that relative names mean what they meant.
void SaveDosDirectories();
void RestoreDosDirectories();

// Hints about the run's files and texts, each one line without the program's name.
std::vector<std::string> HintsForRun(const RunStory& story, const std::string& working_folder);
std::string HintForLinuxLineEnds(bool quotes_file, const std::string& shell_name);
std::string HintForUtf8Quote(int line, const std::string& quote, const std::string& shell_name);
std::string HintForUtf8Items(const std::vector<int>& items, const std::string& sample,
                             const std::string& shell_name);

// A text's bytes as a string.
std::string BytesOf(const Text& text);

// "sentolar: " and the line, on standard error.
void SayOnStderr(const std::string& line);

// ---- options ----

// The host folder the program was started in.
const std::string& WorkingFolder();
// Before the run: a command tail that starts with "--" and names no file is an option.
void TakeOptions(int argc, char** argv);
// The --check option: the configuration named by the rest of the tail, read as a run reads it.
[[noreturn]] void RunCheck(const std::string& rest_of_tail);
// The bulletin's folder tried as the run would meet it (output_trial.cpp): raises the run's error,
// or returns a note on what a replaced file could not hand on ("" when nothing).
std::string TryOutputLikeTheRun(const std::string& file, const std::string& host_path);

}  // namespace sentolar_host
