// The error trap: a raised error goes to the one armed handler, or, when none can take it, to
// the untrapped-error report; and the end of the program on every way out.
#include "console.h"
#include "platform/pc.h"
#include "run_notes.h"
#include "support_internal.h"

uint16_t ErrorNumber = 0;
int ExitCode = 0;
uint16_t ProgramPlace = 0;

namespace {

ErrorHandler armed_handler = nullptr;
bool handler_running = false;

// Sign position and digits, without the trailing blank of WriteNumber.
void WriteSignedDigits(int32_t number) {
    char bytes[12];
    WriteText(TextView(bytes, SignedDigits(number, bytes)));
}

// "Error n at pgm-ctr: p", with no line end after it. The untrapped error ends the run as a
// failure: exit code 2, whatever the run had set before.
[[noreturn]] void ReportUntrappedError(int number) {
    // The report must not run into a handler again, whatever it meets.
    armed_handler = nullptr;
    ExitCode = 2;
    SetColour(7, 0);
    EndLine();
    WriteText("Error");
    WriteSignedDigits(number);
    WriteText(" at pgm-ctr:");
    WriteSignedDigits(ProgramPlace);
    EndProgram();
}

}  // namespace

void SetErrorHandler(ErrorHandler handler) {
    armed_handler = handler;
    handler_running = false;
    ErrorNumber = 0;
}

void RaiseError(int number) {
    ErrorNumber = uint16_t(number);
    NoteRunContext(kNoteError, number, nullptr, 0);
    NoteRunContext(kNoteErrorPlace, ProgramPlace, nullptr, 0);
    bool untrapped = number >= 241 || armed_handler == nullptr || handler_running;
    NoteRunContext(kNoteErrorTrapped, untrapped ? 0 : 1, nullptr, 0);
    if (untrapped) ReportUntrappedError(number);
    handler_running = true;
    armed_handler();
    // A handler that comes back still ends the run: the failed step cannot go on.
    EndProgram();
}

void EndProgram() {
    SilenceSpeaker();
    CloseAllFiles();
    RestoreDisplayMode();
    BreakHandlerRemove();
    DosExit(uint8_t(ExitCode));
}
