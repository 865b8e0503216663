// Loading the scroll text from the trailer of the intro's own executable.
#include "intro/trailer.h"

#include "intro/own_file.h"
#include "platform/pc.h"

uint8_t ScrollText[kScrollTextCapacity];
uint16_t ScrollTextLength;
uint16_t ScrollTextLengthField;
uint32_t TrailerOffset;

// The read stops at the end of the file, so reading fewer than 5,000 bytes is the normal case.
// The length shown is limited to what was read: a field above 5,000, or a text shorter than
// its field, never makes the scroller read past the loaded bytes.
void LoadScrollTextFrom(const char* path) {
    ScrollTextLength = 0;
    ScrollTextLengthField = 0;
    TrailerOffset = 0;

    DosImageFile file;
    if (!OpenImageFile(path, file)) return;
    TrailerOffset = LoadImageSize(file.AsImageFile());

    uint32_t position = 0;
    uint8_t field[2];
    uint16_t count_read = 0;
    if (TrailerOffset != 0 &&
        DosSeekFile(file.handle, kDosSeekSet, int32_t(TrailerOffset), position) == 0 &&
        position == TrailerOffset && DosReadFile(file.handle, field, 2, count_read) == 0 &&
        count_read == 2) {
        ScrollTextLengthField = uint16_t(field[0] | (field[1] << 8));
        if (DosReadFile(file.handle, ScrollText, kScrollTextCapacity, count_read) != 0)
            count_read = 0;
        ScrollTextLength = ScrollTextLengthField < count_read ? ScrollTextLengthField : count_read;
    }
    CloseImageFile(file);
}

void LoadScrollText() { LoadScrollTextFrom(OwnExecutablePath()); }
