// The driver of sentolar: fixed texts and screen, the error trap, the configuration file name,
// then the phases one after the other, and the end screen with its exit code.
// Exit codes: 0 success; 1 configuration file missing or error 53; 2 any other failure.
#include "driver.h"

#include "bulletin.h"
#include "configuration.h"
#include "fixed_texts.h"
#include "platform/pc.h"
#include "quotes.h"
#include "run_notes.h"
#include "run_values.h"
#include "screens.h"

RunValues* TheRunValues = nullptr;

namespace {

// The quote as far as the run got, for the host's account of the run.
void NoteQuote() {
    RunValues& run = Run();
    NoteRunContext(kNoteQuoteCount, run.QuoteCount, nullptr, 0);
    NoteRunContext(kNoteChosenQuote, run.QuoteIndex, run.ChosenQuote.Data(), uint16_t(run.ChosenQuote.Length()));
}

}  // namespace

void ErrorTrap() {
    ProgramPlace = kPlaceErrorTrap;
    // The exit code is settled before the screen, so that a Ctrl+Break while it is drawn still
    // ends the run as the failure it is.
    ExitCode = ErrorNumber == 53 ? 1 : 2;
    NoteQuote();
    ShowErrorScreen(ErrorNumber);
    EndProgram();
}

int ProgramMain() {
    BreakHandlerInstall();
    RunValues values;
    TheRunValues = &values;

    ProgramPlace = kPlaceFixedTexts;
    values.RuleLine = RepeatCharacter(79, "\xCD");
    values.CreditLine = MakeText(kCreditLine);

    ProgramPlace = kPlacePrepareScreen;
    PrepareScreen();
    SetErrorHandler(ErrorTrap);

    ProgramPlace = kPlaceCommandLine;
    values.ConfigurationFileName = UpperCase(CommandTail());
    if (TextLength(values.ConfigurationFileName) == 0) values.ConfigurationFileName = MakeText("SENTOLAR.CFG");
    NoteRunContext(kNoteConfigurationFile, 0, values.ConfigurationFileName.Data(),
                   uint16_t(values.ConfigurationFileName.Length()));

    ProgramPlace = kPlaceExistenceTest;
    if (TextLength(FirstMatchingFile(values.ConfigurationFileName)) == 0) {
        ExitCode = 1;
        ShowConfigMissingScreen(values.ConfigurationFileName);
        EndProgram();
    }

    ProgramPlace = kPlaceDateParts;
    ReadDateParts();
    ProgramPlace = kPlaceConfiguration;
    ReadConfiguration();
    ProgramPlace = kPlaceCountQuotes;
    CountQuotes();
    ProgramPlace = kPlacePickQuote;
    PickQuoteIndex();
    ProgramPlace = kPlaceFetchQuote;
    FetchQuote();
    ProgramPlace = kPlaceBulletin;
    WriteBulletin();
    ProgramPlace = kPlaceStatusScreen;
    NoteQuote();
    ShowStatusScreen();

    ProgramPlace = kPlaceEnd;
    ExitCode = 0;
    EndProgram();
}
