// The configuration file, file 1: thirteen items in order, one per line in an ordinary file;
// anything after the thirteenth is never read.
#include "configuration.h"

#include "platform/pc.h"
#include "run_notes.h"
#include "run_rules.h"
#include "run_values.h"

namespace {

// Each item is handed to the host as it was read, so that a failure can name the item it met.
Text ReadNumberedItem(int item_number) {
    Text item = ReadItem(1);
    NoteRunContext(kNoteConfigurationItem, item_number, item.Data(), uint16_t(item.Length()));
    return item;
}

}  // namespace

void ReadConfiguration() {
    RunValues& run = TheRun();
    OpenFile(1, run.ConfigurationFileName, FileMode::Input);
    run.HeaderTitle = ReadNumberedItem(kItemHeaderTitle);
    ReadNumberedItem(kItemUnused);  // present in every file but means nothing
    run.OutputDirectory = ReadNumberedItem(kItemOutputDirectory);
    run.OutputFileName = ReadNumberedItem(kItemOutputFileName);
    run.DateStyle = ReadNumberedItem(kItemDateStyle);
    run.HeaderText = ReadNumberedItem(kItemHeaderText);
    run.QuoteFileName = ReadNumberedItem(kItemQuoteFileName);
    run.FirstLine = ReadNumberedItem(kItemFirstLine);
    run.FooterLine = ReadNumberedItem(kItemFooterLine);
    run.LastLine = ReadNumberedItem(kItemLastLine);
    run.RuleColour = ReadNumberedItem(kItemRuleColour);
    run.HeaderColour = ReadNumberedItem(kItemHeaderColour);
    run.QuoteColour = ReadNumberedItem(kItemQuoteColour);
    CloseFile(1);
}
