// The driver of sentolar: fixed texts and screen, the error trap, the configuration file name,
// then the phases one after the other, and the end screen with its exit code.
// Exit codes: 0 success; 1 configuration file missing or error 53; 2 any other failure.
#include "driver.h"

#include "bulletin.h"
#include "configuration.h"
#include "fixed_texts.h"
#include "platform/pc.h"
#include "quotes.h"
#include "run_values.h"
#include "screens.h"

RunValues* TheRunValues = nullptr;

namespace {

// The steps of the run as the untrapped-error report names them.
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

}  // namespace

void ErrorTrap() {
    ProgramPlace = kPlaceErrorTrap;
    // The exit code is settled before the screen, so that a Ctrl+Break while it is drawn still
    // ends the run as the failure it is.
    ExitCode = ErrorNumber == 53 ? 1 : 2;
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
    ShowStatusScreen();

    ProgramPlace = kPlaceEnd;
    ExitCode = 0;
    EndProgram();
}
