// The values that the phases of a run hand to each other, held from start-up to the end.
#pragma once

#include "console.h"
#include "run_rules.h"

struct RunValues {
    // Fixed texts and the configuration file name, set by the driver at start-up.
    Text RuleLine;
    Text CreditLine;
    Text ConfigurationFileName;

    // The thirteen configuration items (item 2 is read and dropped).
    Text HeaderTitle;
    Text OutputDirectory;
    Text OutputFileName;
    Text DateStyle;
    Text HeaderText;
    Text QuoteFileName;
    Text FirstLine;
    Text FooterLine;
    Text LastLine;
    Text RuleColour;
    Text HeaderColour;
    Text QuoteColour;

    // The quote of the day. The counts are 32-bit: a quotes file may hold more than 32,767 lines.
    int32_t QuoteCount = 0;
    int32_t QuoteIndex = 0;
    Text ChosenQuote;
    Text CentringPad;

    // Today's date in pieces, and the German month abbreviations (index 1 to 12).
    Text MonthNames[13];
    Text DayText;
    int MonthNumber = 0;
    Text YearText;
};

// The values of the run under way, which the phases work on: the driver holds its own for the
// whole run (WalkRun, driver.h); a test of a phase holds the test's.
void HoldRunValues(RunValues& values);
RunValues& TheRun();

// The run's DateStyle asks for the English layouts (IsEnglishDateStyle, run_rules.h).
inline bool EnglishStyle() {
    return IsEnglishDateStyle(TheRun().DateStyle.Data(), size_t(TheRun().DateStyle.Length()));
}
