// The screens that end a run: each is written top to bottom by the console's print rule and is
// left standing when the program ends.
#include "screens.h"

#include "fixed_texts.h"
#include "run_values.h"

namespace {

void WriteTitleBlock() {
    SetColour(kCyan, kBlack);
    WriteText(kTitleLine);
    EndLine();
    WriteText(kNoticeLine);
    EndLine();
}

// Clear screen, beep, the title block in cyan and the banner: the top of both failure screens.
void BeginFailureScreen() {
    ClearScreen();
    Beep();
    WriteTitleBlock();
    DrawErrorBanner();
}

}  // namespace

void PrepareScreen() {
    SelectTextMode();
    ClearScreen();
    SetColour(kBrightWhite, kBlack);
}

void DrawErrorBanner() {
    SetColour(kBlinkingLightRed);
    for (const BannerRow& banner : kBannerRows) {
        MoveCursor(banner.row, banner.column);
        WriteText(banner.text);
        EndLine();
    }
    for (int i = 0; i < 5; ++i) EndLine();
    SetColour(kYellow, kBlack);
}

void ShowConfigMissingScreen(TextView configuration_file_name) {
    BeginFailureScreen();
    MoveCursor(20, 22);
    WriteText("Configurations file ");
    WriteText(configuration_file_name);
    WriteText(" not found!");
    EndLine();
    EndLine();
}

void ShowErrorScreen(int error_number) {
    BeginFailureScreen();
    if (error_number == 53) {
        MoveCursor(20, 25);
        WriteText("Data file ");
        WriteText(TheRun().QuoteFileName);
        WriteText(" not found! ");
    } else {
        WriteText("                        Es ist Fehler");
        WriteNumber(error_number);
        WriteText("aufgetreten ! ");
    }
    EndLine();
    EndLine();
}

void ShowStatusScreen() {
    RunValues& run = TheRun();
    bool english = EnglishStyle();
    ClearScreen();

    SetColour(kYellow, kBlack);
    WriteText(run.RuleLine);
    EndLine();

    SetColour(kLightMagenta, kBlack);
    WriteText(english ? TextView(kEnglishVersionLine) : TextView(kGermanVersionLine));
    EndLine();

    SetColour(kLightCyan, kBlack);
    WriteText(english ? TextView(" Using Quote") : TextView(" Zitat"));
    WriteNumber(run.QuoteIndex);
    WriteText(english ? TextView("of") : TextView("von"));
    WriteNumber(run.QuoteCount);
    EndLine();

    SetColour(kYellow, kBlack);
    WriteText(" ");
    WriteText(run.ChosenQuote);
    EndLine();

    SetColour(kLightCyan, kBlack);
    WriteText(" File ");
    WriteText(run.OutputDirectory);
    WriteText("\\");
    WriteText(run.OutputFileName);
    WriteText(english ? TextView(" created.") : TextView(" erstellt."));
    EndLine();

    SetColour(kLightMagenta, kBlack);
    WriteText(kStatusCreditLine);
    EndLine();

    SetColour(kYellow, kBlack);
    WriteText(run.RuleLine);
    EndLine();

    EndLine();
}
