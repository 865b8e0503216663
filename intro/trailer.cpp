// Loading the scroll text from the trailer of the intro's own executable.
#include "intro/trailer.h"

#include "intro/board_record.h"
#include "intro/own_file.h"
#include "platform/pc.h"

uint8_t ScrollText[kScrollTextCapacity];
uint16_t ScrollTextLength;
uint16_t ScrollTextLengthField;
uint32_t TrailerOffset;
BoardRecord BoardTexts;

namespace {

// The record lies right after the whole text; a text cut short has none.
void LoadBoardRecord(uint16_t handle) {
    static uint8_t bytes[kBoardRecordLargestBytes];
    uint32_t at = TrailerOffset + 2 + ScrollTextLengthField;
    uint32_t position = 0;
    uint16_t count_read = 0;
    if (DosSeekFile(handle, kDosSeekSet, int32_t(at), position) != 0 || position != at ||
        DosReadFile(handle, bytes, sizeof bytes, count_read) != 0)
        return;
    ParseBoardRecord(bytes, count_read, BoardTexts);
}

}  // namespace

// The read stops at the end of the file, so reading fewer than 5,000 bytes is the normal case.
// The length shown is limited to what was read: a field above 5,000, or a text shorter than
// its field, never makes the scroller read past the loaded bytes.
void LoadScrollTextFrom(const char* path, uint32_t trailer_offset) {
    ScrollTextLength = 0;
    ScrollTextLengthField = 0;
    BoardTexts.title[0] = BoardTexts.slogan[0] = 0;
    TrailerOffset = trailer_offset;

    uint16_t handle = 0;
    if (path[0] == 0 || DosOpenFile(path, kDosAccessRead, handle) != 0) return;
    uint32_t position = 0;
    uint8_t field[2];
    uint16_t count_read = 0;
    if (TrailerOffset != 0 &&
        DosSeekFile(handle, kDosSeekSet, int32_t(TrailerOffset), position) == 0 &&
        position == TrailerOffset && DosReadFile(handle, field, 2, count_read) == 0 &&
        count_read == 2) {
        ScrollTextLengthField = uint16_t(field[0] | (field[1] << 8));
        if (DosReadFile(handle, ScrollText, kScrollTextCapacity, count_read) != 0)
            count_read = 0;
        ScrollTextLength = ScrollTextLengthField < count_read ? ScrollTextLengthField : count_read;
        if (ScrollTextLength == ScrollTextLengthField) LoadBoardRecord(handle);
    }
    DosCloseFile(handle);
}

void LoadScrollText() {
    LoadScrollTextFrom(OwnExecutablePath(), ProgramFile().appended_data_offset);
}
