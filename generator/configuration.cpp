// The configuration file, file 1: thirteen items in order, one per line in an ordinary file;
// anything after the thirteenth is never read.
#include "configuration.h"

#include "run_values.h"

void ReadConfiguration() {
    RunValues& run = Run();
    OpenFile(1, run.ConfigurationFileName, FileMode::Input);
    run.HeaderTitle = ReadItem(1);
    ReadItem(1);  // item 2 is present in every file but means nothing
    run.OutputDirectory = ReadItem(1);
    run.OutputFileName = ReadItem(1);
    run.DateStyle = ReadItem(1);
    run.HeaderText = ReadItem(1);
    run.QuoteFileName = ReadItem(1);
    run.FirstLine = ReadItem(1);
    run.FooterLine = ReadItem(1);
    run.LastLine = ReadItem(1);
    run.RuleColour = ReadItem(1);
    run.HeaderColour = ReadItem(1);
    run.QuoteColour = ReadItem(1);
    CloseFile(1);
}
