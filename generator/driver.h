// The program driver: one pass from the command line to one end screen and an exit code, as a
// list of steps that the run walks whole and sentolar --check on Linux walks as far as the
// bulletin.
#pragma once

#include <stdint.h>

#include "console.h"

struct RunValues;

// The steps of the run, numbered as ProgramPlace holds them while each is under way (the
// number the untrapped-error report shows).
enum : uint16_t {
    kStepFixedTexts = 1,
    kStepPrepareScreen = 2,
    kStepCommandLine = 4,
    kStepExistenceTest = 7,
    kStepDateParts = 8,
    kStepConfiguration = 9,
    kStepCountQuotes = 10,
    kStepPickQuote = 11,
    kStepFetchQuote = 12,
    kStepBulletin = 13,
    kStepStatusScreen = 14,
    kStepEnd = 15,
    kStepErrorTrap = 100,
};

// A way through the steps. The run takes every step, with its screens; the check takes those
// that read the files (command line, existence test, configuration, the count of quotes),
// shows no screen, and stops before the bulletin.
struct RunWalk {
    bool check = false;
    // The command tail the configuration name is settled from (the run: CommandTail()).
    Text (*command_line)() = nullptr;
    // After each step taken, with its number; null: nothing.
    void (*after_step)(uint16_t step, RunValues& values) = nullptr;
    // The configuration file is not there: the run's end with exit code 1.
    void (*configuration_missing)(RunValues& values) = nullptr;
    // Every step taken: ProgramPlace holds the step the walk stopped before (kStepEnd for the
    // run, kStepBulletin for the check).
    void (*finish)(RunValues& values) = nullptr;
    // Both end the process; one that comes back ends the program (EndProgram) all the same.
};

// Walks the steps in order with the run's values held for the whole walk (TheRun()).
[[noreturn]] void WalkRun(const RunWalk& walk);

// The handler of the error trap: the error screen, then the end of the run.
[[noreturn]] void ErrorTrap();
