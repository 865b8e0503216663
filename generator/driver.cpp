// The driver of sentolar: fixed texts and screen, the error trap, the configuration file name,
// then the phases one after the other, and the end screen with its exit code (run_rules.h).
#include "driver.h"

#include "bulletin.h"
#include "configuration.h"
#include "fixed_texts.h"
#include "platform/pc.h"
#include "quotes.h"
#include "run_notes.h"
#include "run_rules.h"
#include "run_values.h"
#include "screens.h"

namespace {

RunValues* held_values = nullptr;
const RunWalk* current_walk = nullptr;

// The quote as far as the run got, for the host's account of the run.
void NoteQuote() {
    RunValues& run = TheRun();
    NoteRunContext(kNoteQuoteCount, run.QuoteCount, nullptr, 0);
    NoteRunContext(kNoteChosenQuote, run.QuoteIndex, run.ChosenQuote.Data(), uint16_t(run.ChosenQuote.Length()));
}

void FixedTexts() {
    TheRun().RuleLine = RepeatCharacter(79, "\xCD");
    TheRun().CreditLine = MakeText(kCreditLine);
}

void PrepareScreenAndTrap() {
    PrepareScreen();
    SetErrorHandler(ErrorTrap);
}

void SettleConfigurationName() {
    RunValues& run = TheRun();
    run.ConfigurationFileName = UpperCase(current_walk->command_line());
    if (TextLength(run.ConfigurationFileName) == 0) run.ConfigurationFileName = MakeText(kDefaultConfigurationName);
    NoteRunContext(kNoteConfigurationFile, 0, run.ConfigurationFileName.Data(),
                   uint16_t(run.ConfigurationFileName.Length()));
}

void TestConfigurationExists() {
    if (TextLength(FirstMatchingFile(TheRun().ConfigurationFileName)) != 0) return;
    current_walk->configuration_missing(TheRun());
    EndProgram();
}

void NoteQuoteAndShowStatus() {
    NoteQuote();
    ShowStatusScreen();
}

struct RunStep {
    uint16_t number;
    void (*take)();
    bool checked;  // the check takes it too
};

constexpr RunStep kSteps[] = {
    {kStepFixedTexts, FixedTexts, false},
    {kStepPrepareScreen, PrepareScreenAndTrap, false},
    {kStepCommandLine, SettleConfigurationName, true},
    {kStepExistenceTest, TestConfigurationExists, true},
    {kStepDateParts, ReadDateParts, false},
    {kStepConfiguration, ReadConfiguration, true},
    {kStepCountQuotes, CountQuotes, true},
    {kStepPickQuote, PickQuoteIndex, false},
    {kStepFetchQuote, FetchQuote, false},
    {kStepBulletin, WriteBulletin, false},
    {kStepStatusScreen, NoteQuoteAndShowStatus, false},
};

void RunMissingConfiguration(RunValues& values) {
    ExitCode = kExitConfigurationMissing;
    ShowConfigMissingScreen(values.ConfigurationFileName);
    EndProgram();
}

void RunWritten(RunValues&) {
    ExitCode = kExitWritten;
    EndProgram();
}

}  // namespace

void HoldRunValues(RunValues& values) { held_values = &values; }

RunValues& TheRun() { return *held_values; }

void WalkRun(const RunWalk& walk) {
    RunValues values;
    HoldRunValues(values);
    current_walk = &walk;
    for (const RunStep& step : kSteps) {
        if (walk.check && step.number == kStepBulletin) break;
        if (walk.check && !step.checked) continue;
        ProgramPlace = step.number;
        step.take();
        if (walk.after_step != nullptr) walk.after_step(step.number, values);
    }
    ProgramPlace = walk.check ? kStepBulletin : kStepEnd;
    walk.finish(values);
    EndProgram();
}

void ErrorTrap() {
    ProgramPlace = kStepErrorTrap;
    // The exit code is settled before the screen, so that a Ctrl+Break while it is drawn still
    // ends the run as the failure it is.
    ExitCode = ExitCodeOfError(ErrorNumber);
    NoteQuote();
    ShowErrorScreen(ErrorNumber);
    EndProgram();
}

int ProgramMain() {
    BreakHandlerInstall();
    RunWalk walk;
    walk.command_line = CommandTail;
    walk.configuration_missing = RunMissingConfiguration;
    walk.finish = RunWritten;
    WalkRun(walk);
}
