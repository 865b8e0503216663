// A small program over the host PC for the end-to-end checks of start-up and exit: it shows the
// command tail, whether its own path opens again, the current directory, a memory request, the
// date and the tick count on the text screen, and ends with the exit status given as its first
// argument (default 0).
#include "platform/pc.h"

namespace {

void Show(const char* text) {
    while (*text) BiosTeletype(uint8_t(*text++), 7);
}

void NewLine() { Show("\r\n"); }

void ShowNumber(uint32_t n, int digits = 1) {
    char text[12];
    int i = 11;
    text[i] = 0;
    while (n || digits > 0) {
        text[--i] = char('0' + n % 10);
        n /= 10;
        --digits;
    }
    Show(text + i);
}

}  // namespace

int ProgramMain() {
    uint16_t psp = DosGetPsp();
    char tail[128];
    uint8_t length = FarRead8(MakeFarPtr(psp, 0x80));
    FarToNear(tail, MakeFarPtr(psp, 0x81), length);
    tail[length] = 0;
    Show("tail=[");
    Show(tail);
    Show("]");
    NewLine();

    // The environment: skip the strings, the word count, then the program's own path.
    uint16_t environment = FarRead16(MakeFarPtr(psp, 0x2C));
    uint16_t offset = 0;
    while (FarRead8(MakeFarPtr(environment, offset)) != 0)
        while (FarRead8(MakeFarPtr(environment, offset++)) != 0) {
        }
    offset = uint16_t(offset + 3);
    char own[256];
    uint16_t n = 0;
    while (n < 255 && (own[n] = char(FarRead8(MakeFarPtr(environment, uint16_t(offset + n))))) != 0) ++n;
    own[n] = 0;
    uint16_t handle;
    Show(DosOpenFile(own, kDosAccessRead, handle) == 0 ? "own=opened" : "own=missing");
    NewLine();

    char directory[64];
    DosGetCurrentDirectory(0, directory);
    Show("cwd=");
    Show(directory);
    NewLine();

    uint16_t segment = 0, largest = 0;
    uint16_t error = DosAllocateMemory(0x1000, segment, largest);
    Show("alloc=");
    ShowNumber(error);
    if (error) {
        Show(" largest=");
        ShowNumber(largest);
    }
    NewLine();

    DosDate date = DosGetDate();
    Show("date=");
    ShowNumber(date.year, 4);
    Show("-");
    ShowNumber(date.month, 2);
    Show("-");
    ShowNumber(date.day, 2);
    Show(" ");
    ShowNumber(date.weekday);
    Show(" ticks=");
    ShowNumber(BiosTickCount());
    NewLine();

    // Colours and code page 437 for the screen checks: a blinking yellow-on-blue cell.
    BiosWriteCharacterAttribute(0x01, 0x9E, 1);
    BiosSetCursorPosition(BiosGetCursor().row, 1);
    Show("\xC9\xCD\xBB \xE1");

    int status = 0;
    for (uint8_t i = 1; i < length && tail[i] >= '0' && tail[i] <= '9'; ++i) status = status * 10 + tail[i] - '0';
    return status;
}
