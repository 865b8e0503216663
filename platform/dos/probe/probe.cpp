// PROBE.EXE: a DOS program of the backend's smoke test. It calls the facade's services and
// writes what they report, one "name value" line each, to the file its command tail names; it
// ends with exit code 42 and leaves int 1Bh hooked for DosExit to restore. "PROBE FILE /D" ends
// instead by dividing by zero.
#include "platform/dos/probe/report_line.h"
#include "platform/pc.h"
#include "platform/pc_probe.h"

namespace {

using namespace report;

// .bss must be zero at start although DOS leaves whatever was in memory there.
uint8_t Untouched[4096];

// A static constructor, run from .init_array before ProgramMain.
struct Constructed {
    uint16_t value;
    Constructed() : value(0x1234) {}
};
Constructed StaticObject;

}  // namespace

int ProgramMain() {
    uint16_t psp = DosGetPsp();
    char name[128];
    uint8_t tail_length = FarRead8(MakeFarPtr(psp, 0x80));
    uint16_t length = 0;
    bool divide = false;
    for (uint16_t i = 0; i < tail_length && length + 1u < sizeof name; ++i) {
        char c = char(FarRead8(MakeFarPtr(psp, uint16_t(0x81 + i))));
        if (c == '/') divide = true;
        if (c != ' ' && !divide) name[length++] = c;
    }
    name[length] = 0;
    if (DosCreateFile(name, 0, Output) != 0) return 1;

    bool zero = true;
    for (uint8_t byte : Untouched) zero = zero && byte == 0;
    Put(zero ? "bss zero" : "bss dirty");
    EndLine();
    Put("constructor ");
    PutHex(StaticObject.value, 4);
    EndLine();

    Put("drive ");
    char drive[2] = {char('A' + DosGetCurrentDrive()), 0};
    Put(drive);
    EndLine();
    char directory[64];
    Put("directory \\");
    if (DosGetCurrentDirectory(0, directory) == 0) Put(directory);
    EndLine();

    uint16_t handle = 0;
    Put("open-missing-file ");
    PutDecimal(DosOpenFile("NOSUCH.TXT", kDosAccessRead, handle));
    EndLine();
    Put("open-missing-directory ");
    PutDecimal(DosOpenFile("NODIR\\NOSUCH.TXT", kDosAccessRead, handle));
    EndLine();

    DosFindResult found{};
    Put("find ");
    if (DosFindFirst("PROBE.EX?", 0, found) == 0) {
        Put(found.name);
        Put(" ");
        PutDecimal(found.size_bytes);
    }
    EndLine();

    uint16_t segment = 0, largest = 0;
    Put("allocate-321 ");
    uint16_t error = DosAllocateMemory(321, segment, largest);
    PutDecimal(error);
    if (error == 0) {
        FarFill(MakeFarPtr(segment, 0), 0xA5, 5136);
        const char block[] = "block";
        for (uint16_t i = 0; i < 5; ++i)
            FarWrite8(MakeFarPtr(segment, uint16_t(5000 + i)), uint8_t(block[i]));
        char back[6] = {};
        FarToNear(back, MakeFarPtr(segment, 5000), 5);
        Put(" ");
        Put(back);
        PutHex(FarRead8(MakeFarPtr(segment, 5135)), 2);
        Put(" free ");
        PutDecimal(DosFreeMemory(segment));
    }
    EndLine();

    NearHeap heap = ProgramNearHeap();
    Put("heap-bytes ");
    PutDecimal(heap.size_bytes);
    EndLine();
    // sentolar's test files put bytes at block boundaries laid out for this size
    Put("file-block-bytes ");
    PutDecimal(FileBlockBytes(0));
    EndLine();

    BiosVideoMode mode = BiosGetVideoMode();
    Put("video-mode ");
    PutHex(mode.mode, 2);
    Put(" columns ");
    PutDecimal(mode.columns);
    EndLine();
    Put("display-combination ");
    PutHex(BiosDisplayCombination(), 2);
    EndLine();
    // The font the video BIOS reports for codes 0-127 is the system BIOS's 8 x 8 table.
    FarPtr font = BiosGetFontPointer(3);
    bool same_font = true;
    for (uint16_t i = 0; i < 1024; ++i)
        same_font = same_font && FarRead8(MakeFarPtr(font.segment, uint16_t(font.offset + i))) ==
                                     FarRead8(MakeFarPtr(0xF000, uint16_t(0xFA6E + i)));
    Put(same_font ? "font rom" : "font other");
    EndLine();

    uint32_t position = 0;
    DosSeekFile(Output, kDosSeekCurrent, 0, position);
    Put("position ");
    PutDecimal(position);
    EndLine();

    // The break handler stays installed: DosExit must put int 1Bh back.
    BreakHandlerInstall();
    Put("break-vector-hooked ");
    PutHex(FarRead16(MakeFarPtr(0, 0x1B * 4 + 2)) == psp + 0x10 ? 1 : 0, 1);
    EndLine();
    DosCloseFile(Output);
    if (divide) {
        volatile uint16_t zero = 0;
        uint16_t dividend = 1;
        asm volatile("divw %w1" : "+a"(dividend) : "r"(zero) : "dx");
    }
    return 42;
}
