// The bus rule: every service of the PC that a program calls passes the bus once, so that the
// VGA and the keyboard can tell a poll (the same question again with nothing in between) from
// work. A service that forgot its BusAccess would leave a retrace wait spinning, or take work
// for a wait, without any other test noticing.
#include <string.h>

#include <functional>

#include "platform/pc.h"
#include "test_machine.h"

using namespace host::board;
using namespace host::dos;
using namespace host::text_screen;

namespace {

class Bus : public HostMachine {};

TEST_F(Bus, EveryServiceIsCountedOnce) {
    Make("A.TXT", "line\r\n");
    Make("SUB/");
    static char buffer[64];
    FarPtr scratch{0x3000, 0};
    struct Service {
        const char* name;
        std::function<void()> call;
    };
    const Service services[] = {
        {"ProgramFile", [] { ProgramFile(); }},
        {"FarRead8", [&] { FarRead8(scratch); }},
        {"FarRead16", [&] { FarRead16(scratch); }},
        {"FarWrite8", [&] { FarWrite8(scratch, 1); }},
        {"FarWrite16", [&] { FarWrite16(scratch, 1); }},
        {"FarCopy", [&] { FarCopy(FarPtr{0x3000, 16}, scratch, 8); }},
        {"FarFill", [&] { FarFill(scratch, 0, 8); }},
        {"FarToNear", [&] { FarToNear(buffer, scratch, 8); }},
        {"ProgramNearHeap", [] { ProgramNearHeap(); }},
        {"FileBlockBytes", [] { FileBlockBytes(0); }},
        {"FileBlockRead", [] {
             uint16_t read = 0;
             FileBlockRead(1, 99, 4, read);
         }},
        {"FileBlockByte", [] { FileBlockByte(0, 0); }},
        {"FileBlockToNear", [] { FileBlockToNear(buffer, 1, 0, 8); }},
        {"FileBlockFind", [] { FileBlockFind(0, 13, 0, 8); }},
        {"FileBlockLineEnds", [] { FileBlockLineEnds(2, 0, 8, 1, 8); }},
        {"DosCreateFile", [] {
             uint16_t handle = 0;
             if (DosCreateFile("NEW.TXT", 0, handle) == 0) DosCloseFile(handle);
         }},
        {"DosOpenFile", [] {
             uint16_t handle = 0;
             DosOpenFile("NONE.TXT", kDosAccessRead, handle);
         }},
        {"DosCloseFile", [] { DosCloseFile(99); }},
        {"DosReadFile", [] {
             uint16_t read = 0;
             DosReadFile(99, buffer, 4, read);
         }},
        {"DosWriteFile", [] {
             uint16_t written = 0;
             DosWriteFile(99, buffer, 4, written);
         }},
        {"DosSeekFile", [] {
             uint32_t position = 0;
             DosSeekFile(99, kDosSeekSet, 0, position);
         }},
        {"DosDeleteFile", [] { DosDeleteFile("NONE.TXT"); }},
        {"DosGetFileAttributes", [] {
             uint16_t attributes = 0;
             DosGetFileAttributes("A.TXT", attributes);
         }},
        {"DosGetDeviceInformation", [] {
             uint16_t information = 0;
             DosGetDeviceInformation(1, information);
         }},
        {"DosRenameFile", [] { DosRenameFile("NONE.TXT", "OTHER.TXT"); }},
        {"DosCreateUniqueFile", [] {
             char path[80] = "SUB\\";
             uint16_t handle = 0;
             if (DosCreateUniqueFile(path, 0, handle) == 0) DosCloseFile(handle);
         }},
        {"DosFindFirst", [] {
             DosFindResult found{};
             DosFindFirst("*.TXT", 0, found);
         }},
        {"DosGetCurrentDrive", [] { DosGetCurrentDrive(); }},
        {"DosSelectDrive", [] { DosSelectDrive(DosGetCurrentDrive()); }},
        {"DosGetCurrentDirectory", [] {
             char path[64];
             DosGetCurrentDirectory(0, path);
         }},
        {"DosChangeDirectory", [] { DosChangeDirectory("."); }},
        {"DosGetDate", [] { DosGetDate(); }},
        {"DosAllocateMemory", [] {
             uint16_t segment = 0, largest = 0;
             if (DosAllocateMemory(1, segment, largest) == 0) DosFreeMemory(segment);
         }},
        {"DosFreeMemory", [] { DosFreeMemory(0x9000); }},
        {"DosGetPsp", [] { DosGetPsp(); }},
        {"BiosGetVideoMode", [] { BiosGetVideoMode(); }},
        {"BiosSetVideoMode", [] { BiosSetVideoMode(3); }},
        {"BiosSetCursorShape", [] { BiosSetCursorShape(6, 7); }},
        {"BiosGetCursor", [] { BiosGetCursor(); }},
        {"BiosSetCursorPosition", [] { BiosSetCursorPosition(1, 1); }},
        {"BiosWriteCharacterAttribute", [] { BiosWriteCharacterAttribute('A', 7, 3); }},
        {"BiosTeletype", [] { BiosTeletype('A', 7); }},
        {"BiosDisplayCombination", [] { BiosDisplayCombination(); }},
        {"BiosGetFontPointer", [] { BiosGetFontPointer(3); }},
        {"BiosTickCount", [] { BiosTickCount(); }},
        {"BiosWaitMicroseconds", [] { BiosWaitMicroseconds(1); }},
        {"BiosKeystrokeWaiting", [] { BiosKeystrokeWaiting(); }},
        {"BiosReadKeystroke", [] { BiosReadKeystroke(); }},
        {"BreakHandlerInstall", [] { BreakHandlerInstall(); }},
        {"BreakFlagTake", [] { BreakFlagTake(); }},
        {"BreakHandlerRemove", [] { BreakHandlerRemove(); }},
        {"PortIn8", [] { PortIn8(0x61); }},
        {"PortOut8", [] { PortOut8(0x61, 0); }},
        {"PortOutRun8", [] { PortOutRun8(0x3C9, "\0\0\0", 3); }},
        {"NoteRunContext", [] { NoteRunContext(1, 0, "x", 1); }},
    };
    for (const Service& service : services) {
        uint64_t before = host::board::LastBusAccess();
        service.call();
        uint64_t counted = host::board::LastBusAccess() - before;
        // Where the table's call makes two services (open and close, allocate and free), both count.
        bool pair = strcmp(service.name, "DosCreateFile") == 0 ||
                    strcmp(service.name, "DosCreateUniqueFile") == 0 ||
                    strcmp(service.name, "DosAllocateMemory") == 0 ||
                    strcmp(service.name, "DosSelectDrive") == 0;
        EXPECT_EQ(pair ? 2u : 1u, counted) << service.name;
    }
}

}  // namespace
