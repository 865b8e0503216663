// The bulletin file, file 3, written into OutputDirectory piece by piece (each piece reaches the
// disk at once), then the drive and directory current before are made current again.
#include "bulletin.h"

#include "run_values.h"

namespace {

constexpr int kBulletin = 3;

// Fixed-width fields of the header line: a backslash, n blanks, a backslash make n + 2 bytes.
constexpr char kField28[] = "\\                          \\";
constexpr char kField29[] = "\\                           \\";
constexpr char kField36[] = "\\                                  \\";
constexpr char kField38[] = "\\                                    \\";
static_assert(sizeof(kField28) - 1 == 28 && sizeof(kField29) - 1 == 29);
static_assert(sizeof(kField36) - 1 == 36 && sizeof(kField38) - 1 == 38);

void WriteLine(TextView text) {
    WriteFileText(kBulletin, text);
    EndFileLine(kBulletin);
}

void WriteRule(TextView colour_after) {
    RunValues& run = TheRun();
    WriteFileText(kBulletin, run.RuleColour);
    WriteFileText(kBulletin, run.RuleLine);
    WriteLine(colour_after);
}

}  // namespace

void WriteGermanHeader() {
    RunValues& run = TheRun();
    WriteFileText(kBulletin, FormatField(kField28, run.HeaderTitle));
    WriteFileText(kBulletin, FormatField(kField36, run.HeaderText));
    WriteFileText(kBulletin, run.DayText);
    WriteFileText(kBulletin, ". ");
    WriteFileText(kBulletin, run.MonthNames[run.MonthNumber]);
    WriteFileText(kBulletin, " ");
    WriteFileText(kBulletin, run.YearText);
    WriteFileText(kBulletin, " ");
    WriteLine(run.RuleColour);
}

void WriteEnglishHeader() {
    RunValues& run = TheRun();
    WriteFileText(kBulletin, FormatField(kField29, run.HeaderTitle));
    WriteFileText(kBulletin, FormatField(kField38, run.HeaderText));
    WriteFileText(kBulletin, TodayText());
    WriteFileText(kBulletin, " ");
    WriteLine(run.RuleColour);
}

void WriteBulletin() {
    RunValues& run = TheRun();
    Text SavedDirectory = CurrentDirectory();
    ChangeDrive(run.OutputDirectory);
    ChangeDirectory(run.OutputDirectory);
    OpenFile(kBulletin, run.OutputFileName, FileMode::Output);

    WriteLine(run.FirstLine);                              // 1
    EndFileLine(kBulletin);                                // 2
    WriteRule(run.HeaderColour);                           // 3
    WriteFileText(kBulletin, run.HeaderColour);            // 4
    WriteFileText(kBulletin, " ");
    if (EnglishStyle()) WriteEnglishHeader();
    else WriteGermanHeader();
    WriteRule(run.QuoteColour);                            // 5
    for (int i = 0; i < 4; ++i) EndFileLine(kBulletin);    // 6-9
    WriteFileText(kBulletin, run.CentringPad);             // 10
    WriteLine(run.ChosenQuote);
    for (int i = 0; i < 4; ++i) EndFileLine(kBulletin);    // 11-14
    WriteRule(run.HeaderColour);                           // 15
    WriteLine(run.FooterLine);                             // 16
    WriteRule("@X07");                                     // 17
    EndFileLine(kBulletin);                                // 18
    WriteLine(run.CreditLine);                             // 19
    EndFileLine(kBulletin);                                // 20
    WriteFileText(kBulletin, run.LastLine);                // 21, without a line end
    CloseFile(kBulletin);

    ChangeDrive(SavedDirectory);
    ChangeDirectory(SavedDirectory);
}
