// What sentolar tells the host about its run (the topics of NoteRunContext), so that on Linux a
// failure can be explained in a line and a file's form hinted at; the DOS build drops them.
#pragma once

#include <stdint.h>

enum : uint8_t {
    kNoteConfigurationFile = 1,  // bytes: the configuration file name, as settled
    kNoteConfigurationItem = 2,  // number: the item just read (1 to 13); bytes: its value
    kNoteQuoteCount = 3,         // number: QuoteCount
    kNoteChosenQuote = 4,        // number: QuoteIndex (0 before the choice); bytes: the quote
    kNoteError = 5,              // number: an error raised
    kNoteErrorPlace = 6,         // number: ProgramPlace when that error was raised
    kNoteErrorTrapped = 7,       // number: 1 when the error trap takes that error, 0 when it
                                 // goes to the untrapped-error report
};
