// What a program's front end on Linux gets from the host PC: the machine started for it, the
// notes that the program hands over (NoteRunContext), DOS names as host paths, and a word of its
// own on standard error at the end of the run. A front end is host-only; the DOS build has none,
// and a program without one runs on the PC as it is.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "platform/host_pc/dos/end_of_run.h"
#include "platform/host_pc/dos/host_failures.h"

namespace host::machine {

struct FrontEnd {
    // With the machine set up, before the program runs: may take the command line itself and end
    // the process (options that cannot be file names). Null: the program runs.
    void (*before_run)(int argc, char** argv);
    // Once the final screen is out, with the exit status: what went wrong and what may help, on
    // standard error. Null: nothing.
    void (*after_run)(uint8_t status);
};

// Sets the machine up (InitMachine), gives the front end its say, runs ProgramMain and ends the
// process with its result (DosExit). front_end may be null.
[[noreturn]] void RunMachine(int argc, char** argv, const FrontEnd* front_end);

// One NoteRunContext call as the program made it.
struct RunNote {
    uint8_t topic;
    int32_t number;
    std::string bytes;
};
// Every note of the run so far, oldest first.
const std::vector<RunNote>& RunNotes();

// The first character of the command line that code page 437 has not, which the command tail
// holds as byte 1Ah, so that a name with it finds no file; 0 when every character has its byte.
char32_t CommandTailLostCharacter();

// The host path that a DOS name stands for now (drives, current directories, names found
// case-insensitively); "" when a folder on its way is not there.
std::string HostPathOfDosName(const std::string& dos_name);

// The working folder the run started in, as an absolute host path, and whether it was deleted
// before the run (its names then find nothing).
const std::string& HostWorkingFolder();
bool HostWorkingFolderDeleted();

// Why the host refused a file and the notes on a run that went well (NoteHostFailure,
// HostFailureReason, HostNotes: platform/host_pc/dos/host_failures.h), and the front end's word
// at the end of the run, which DosExit gives after the final screen (SetEndOfRunAccount:
// platform/host_pc/dos/end_of_run.h).

}  // namespace host::machine
