// The program driver: one pass from the command line to one end screen and an exit code.
#pragma once

#include <stdint.h>

// The steps of the run, as ProgramPlace names them for the untrapped-error report.
enum : uint16_t {
    kPlaceFixedTexts = 1,
    kPlacePrepareScreen = 2,
    kPlaceCommandLine = 4,
    kPlaceExistenceTest = 7,
    kPlaceDateParts = 8,
    kPlaceConfiguration = 9,
    kPlaceCountQuotes = 10,
    kPlacePickQuote = 11,
    kPlaceFetchQuote = 12,
    kPlaceBulletin = 13,
    kPlaceStatusScreen = 14,
    kPlaceEnd = 15,
    kPlaceErrorTrap = 100,
};

// The handler of the error trap: the error screen, then the end of the run.
[[noreturn]] void ErrorTrap();
