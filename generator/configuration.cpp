// The configuration file, file 1: thirteen items in order, one per line in an ordinary file;
// anything after the thirteenth is never read.
#include "configuration.h"

#include "platform/pc.h"
#include "run_notes.h"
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
    RunValues& run = Run();
    OpenFile(1, run.ConfigurationFileName, FileMode::Input);
    run.HeaderTitle = ReadNumberedItem(1);
    ReadNumberedItem(2);  // item 2 is present in every file but means nothing
    run.OutputDirectory = ReadNumberedItem(3);
    run.OutputFileName = ReadNumberedItem(4);
    run.DateStyle = ReadNumberedItem(5);
    run.HeaderText = ReadNumberedItem(6);
    run.QuoteFileName = ReadNumberedItem(7);
    run.FirstLine = ReadNumberedItem(8);
    run.FooterLine = ReadNumberedItem(9);
    run.LastLine = ReadNumberedItem(10);
    run.RuleColour = ReadNumberedItem(11);
    run.HeaderColour = ReadNumberedItem(12);
    run.QuoteColour = ReadNumberedItem(13);
    CloseFile(1);
}
