// The machine as DOS hands it to a program: BIOS data area, blank 80 x 25 colour text screen,
// PSP with the command tail, environment with the program's own path, free memory, drives.
//   int 21h AH=62h PSP segment; the program's near heap.
#include <limits.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/auxv.h>
#include <unistd.h>

#include "platform/host_pc/dos/dos.h"
#include "platform/host_pc/machine/front_end.h"
#include "platform/pc_probe.h"

using namespace host::board;
using namespace host::dos;

namespace host::machine {
namespace {

constexpr uint32_t kConventionalBytes = 0xA0000;
constexpr uint32_t kEnvironmentBytes = (kPspSegment - kEnvironmentSegment) * 16;

void Put8(uint16_t segment, uint16_t offset, uint8_t value) { Memory()[(uint32_t(segment) << 4) + offset] = value; }
void Put16(uint16_t segment, uint16_t offset, uint16_t value) {
    Put8(segment, offset, uint8_t(value));
    Put8(segment, uint16_t(offset + 1), uint8_t(value >> 8));
}

void SetUpBiosDataArea() {
    Put16(kBdaSegment, 0x13, 640);     // KiB of conventional memory
    Put16(kBdaSegment, 0x1A, 0x1E);    // keyboard buffer head and tail: empty
    Put16(kBdaSegment, 0x1C, 0x1E);
    Put16(kBdaSegment, 0x80, 0x1E);    // keyboard buffer start and end
    Put16(kBdaSegment, 0x82, 0x3E);
    BiosSetVideoMode(3);               // mode 3, 80 columns, 25 rows, cursor 0,0, shape 6-7
}

// What DOS gives the program in its environment: a few strings, then after the empty one the
// count 1 and the program's full path, as the DOS build finds its own executable.
void SetUpEnvironment(const std::string& own_path) {
    std::string block;
    block += "COMSPEC=C:\\COMMAND.COM";
    block += '\0';
    block += "PATH=C:\\";
    block += '\0';
    block += "PROMPT=$P$G";
    block += '\0';
    block += '\0';
    block += '\x01';
    block += '\0';
    block += own_path.substr(0, kEnvironmentBytes - block.size() - 1);
    block += '\0';
    memcpy(Memory() + (uint32_t(kEnvironmentSegment) << 4), block.data(), block.size());
}

// The command tail (machine/command_tail.cpp) at 80h: its length, its bytes, a carriage return.
void SetUpPsp(int argc, char** argv) {
    Put8(kPspSegment, 0x00, 0xCD);  // int 20h
    Put8(kPspSegment, 0x01, 0x20);
    Put16(kPspSegment, 0x02, kArenaEndSegment);  // first segment beyond the program's memory
    for (int i = 0; i < 20; ++i) Put8(kPspSegment, uint16_t(0x18 + i), i < 5 ? uint8_t(i < 3 ? 1 : i - 3) : 0xFF);
    Put16(kPspSegment, 0x2C, kEnvironmentSegment);
    Put16(kPspSegment, 0x32, 20);
    Put16(kPspSegment, 0x34, 0x18);
    Put16(kPspSegment, 0x36, kPspSegment);
    Put8(kPspSegment, 0x50, 0xCD);  // int 21h, retf
    Put8(kPspSegment, 0x51, 0x21);
    Put8(kPspSegment, 0x52, 0xCB);
    for (uint16_t fcb : {uint16_t(0x5C), uint16_t(0x6C)})
        for (int i = 1; i <= 11; ++i) Put8(kPspSegment, uint16_t(fcb + i), ' ');
    std::string tail = CommandTailOf(argc, argv);
    Put8(kPspSegment, 0x80, uint8_t(tail.size()));
    for (size_t i = 0; i < tail.size(); ++i) Put8(kPspSegment, uint16_t(0x81 + i), uint8_t(tail[i]));
    Put8(kPspSegment, uint16_t(0x81 + tail.size()), 13);
}

struct WorkingFolder {
    std::string path;
    bool deleted = false;
};
WorkingFolder working_folder;
std::string host_executable;

// The folder the run started in, however deep (getcwd finds it part by part past PATH_MAX). A
// deleted one still has its name in /proc; its names then find nothing, as a DOS user would
// find on a disk whose folder was removed under him, and never the host's root.
WorkingFolder FindWorkingFolder() {
    WorkingFolder folder;
    if (char* path = getcwd(nullptr, 0)) {
        folder.path = path;
        free(path);
        return folder;
    }
    folder.deleted = true;
    char buffer[PATH_MAX];
    ssize_t n = readlink("/proc/self/cwd", buffer, sizeof buffer - 1);
    std::string link = n > 0 ? std::string(buffer, size_t(n)) : std::string();
    constexpr char kDeleted[] = " (deleted)";
    if (link.size() > sizeof kDeleted - 1 && link.compare(link.size() - (sizeof kDeleted - 1), std::string::npos, kDeleted) == 0)
        link.resize(link.size() - (sizeof kDeleted - 1));
    folder.path = !link.empty() && link[0] == '/' ? link : std::string("/(a deleted folder)");
    return folder;
}

// The program's file, absolute and without links. The name it was started by, made so, is
// what /proc/self/exe names, and finding it costs a few lookups where the kernel would first make
// the process's folder in /proc, the dearest call of a short run; /proc answers when that fails.
std::string HostExecutable(const char* argv0) {
    char buffer[PATH_MAX];
    if (auto started = reinterpret_cast<const char*>(getauxval(AT_EXECFN)); started && realpath(started, buffer))
        return buffer;
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n > 0) return std::string(buffer, size_t(n));
    if (argv0 && realpath(argv0, buffer)) return buffer;
    return "/";
}

}  // namespace

}  // namespace host::machine

namespace host::board {

using namespace host::machine;

// PC_DOS_FREE_PARAGRAPHS=N: only N paragraphs (16 bytes each) of memory are free for AH=48h
// (decimal, or hexadecimal with 0x); without it the 32,768 paragraphs from 2000h to A000h are.
// PC_DRIVES: further drives, see dos/drives.cpp. PC_FAULTS: failures for tests, dos/faults.cpp.
void InitMachine(int argc, char** argv) {
    // The ROM areas and their fonts stay. The first machine finds its memory zero already, and
    // leaving it untouched spares the host the pages until the program uses them.
    static bool fresh = true;
    if (!fresh) memset(Memory(), 0, kConventionalBytes);
    fresh = false;
    SetUpBiosDataArea();
    working_folder = FindWorkingFolder();
    AnchorHostPaths(working_folder.path);
    ResetDrives("/", getenv("PC_DRIVES"), working_folder.path);
    SetUpPsp(argc, argv);
    host_executable = HostExecutable(argc > 0 ? argv[0] : nullptr);
    SetUpEnvironment(DosFormOfProgramPath(host_executable));
    uint32_t free_paragraphs = kArenaEndSegment - kArenaStartSegment;
    if (const char* limit = getenv("PC_DOS_FREE_PARAGRAPHS"); limit && *limit)
        free_paragraphs = uint32_t(strtoul(limit, nullptr, 0));
    ResetMemoryArena(free_paragraphs);
    ResetFileHandles();
    LoadFaults(getenv("PC_FAULTS"));
    // A file-size limit (ulimit -f) must not kill the program: the write comes back short, as
    // on a full disk, and the program reports that.
    signal(SIGXFSZ, SIG_IGN);
    InstallTemporaryCleanup();
    BreakFlagTake();
    static bool graphics_started = false;
    if (!graphics_started) {
        StartGraphics();
        graphics_started = true;
    }
}

const std::string& HostExecutablePath() { return host_executable; }

}  // namespace host::board

namespace host::machine {

const std::string& HostWorkingFolder() { return working_folder.path; }
bool HostWorkingFolderDeleted() { return working_folder.deleted; }

}  // namespace host::machine

uint16_t DosGetPsp() {
    host::board::BusAccess();
    return host::board::kPspSegment;
}

// A DOS tiny-model program has what is left of its 64 KiB segment; the host is more generous.
NearHeap ProgramNearHeap() {
    host::board::BusAccess();
    alignas(16) static uint8_t heap[512 * 1024];
    return NearHeap{heap, sizeof heap};
}
