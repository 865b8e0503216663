// The text side of the host PC (start-up, DOS files and drives, clock, text video BIOS, exit):
// the internal pieces its files share and that the unit tests reach without main().
#pragma once

#include <stdint.h>
#include <time.h>

#include <string>
#include <vector>

#include "platform/host/machine/machine.h"

namespace host {

// ---- start-up ----

// Builds the machine as DOS hands it to a program: BIOS data area, blank text screen, PSP with
// the command tail of argv[1..], environment with the program's own path, free memory, drives,
// no open files. main() calls it once; tests may call it again for a fresh machine.
void InitMachine(int argc, char** argv);

// Where start-up puts things in the 1 MiB (segments).
constexpr uint16_t kBdaSegment = 0x0040;
constexpr uint16_t kEnvironmentSegment = 0x0F00;  // 4 KiB up to the PSP
constexpr uint16_t kPspSegment = 0x1000;
constexpr uint16_t kArenaStartSegment = 0x2000;   // AH=48h hands out 2000h..9FFFh
constexpr uint16_t kArenaEndSegment = 0xA000;

// BIOS data area offsets (segment 0040h).
constexpr uint16_t kBdaEquipment = 0x10;
constexpr uint16_t kBdaVideoMode = 0x49;
constexpr uint16_t kBdaColumns = 0x4A;       // word
constexpr uint16_t kBdaPageSize = 0x4C;      // word, bytes
constexpr uint16_t kBdaPageOffset = 0x4E;    // word
constexpr uint16_t kBdaCursor = 0x50;        // 8 pages of (column, row)
constexpr uint16_t kBdaCursorEnd = 0x60;     // end scan line; 61h the start line
constexpr uint16_t kBdaCursorStart = 0x61;
constexpr uint16_t kBdaActivePage = 0x62;
constexpr uint16_t kBdaCrtcPort = 0x63;      // word
constexpr uint16_t kBdaRowsMinusOne = 0x84;
constexpr uint16_t kBdaCharHeight = 0x85;    // word

uint8_t BdaRead8(uint16_t offset);
void BdaWrite8(uint16_t offset, uint8_t value);

// ---- memory blocks (AH=48h/49h) ----

// Frees everything; free_paragraphs limits the arena (from PC_DOS_FREE_PARAGRAPHS).
void ResetMemoryArena(uint32_t free_paragraphs);

// ---- drives and paths ----

// DOS error codes the backend hands out.
enum : uint16_t {
    kDosErrorFunction = 1,
    kDosErrorFileNotFound = 2,
    kDosErrorPathNotFound = 3,
    kDosErrorTooManyFiles = 4,
    kDosErrorAccessDenied = 5,
    kDosErrorInvalidHandle = 6,
    kDosErrorMemoryBlock = 9,
    kDosErrorNotEnoughMemory = 8,
    kDosErrorAccessCode = 12,
    kDosErrorInvalidDrive = 15,
    kDosErrorNoMoreFiles = 18,
};

// The DOS code for a failed host call; file_itself says whether ENOENT is about the named file
// (2) or a directory on its way (3).
uint16_t DosErrorFromErrno(int error_number, bool file_itself);

// Sets up the drive table: C: is host_root_c (normally "/"), the others come from drive_map
// (the PC_DRIVES syntax, see drives.cpp); the current drive is C: and its current directory
// is host_cwd when that lies under C:'s root.
void ResetDrives(const std::string& host_root_c, const char* drive_map, const std::string& host_cwd);

// A DOS name resolved up to its last part.
struct ResolvedName {
    int drive = 0;                      // 0 = A
    std::vector<std::string> dos_dirs;  // the directory's parts, DOS form (upper case)
    std::vector<std::string> host_dirs; // the same parts as the host names them
    std::string host_dir;               // host path of the directory
    std::string last;                   // the last part as written; "" when the name ends in a
                                        // separator, a colon, "." or ".."
    std::string host_last;              // the host entry matching last; "" when there is none
    bool last_has_wildcard = false;
};
// Error 3: a directory on the way is missing, is a file or holds a wildcard, or the drive is
// not there (the path functions of DOS say "path not found" for that, not "invalid drive").
uint16_t ResolveName(const char* dos_name, ResolvedName& out);

// The host path of the last part: the existing entry, or the upper-cased name for a new one.
std::string HostPathOf(const ResolvedName& name);

// A host absolute path in DOS form on the drive whose root holds it ("C:\WORK\MAIN"); "" when
// no drive holds it.
std::string DosFormOfHostPath(const std::string& host_path);
// The same for the program's own file, which is always given a drive.
std::string DosFormOfProgramPath(const std::string& host_path);

// ASCII case folding as DOS does it for names.
char UpperAscii(char c);
std::string UpperAscii(const std::string& s);
bool HasWildcard(const std::string& s);

// ---- files ----

// Closes every handle from 5 up and marks 0-4 as open on the standard streams.
void ResetFileHandles();

// DOS name matching as find-first does it (see find.cpp).
bool DosNameMatches(const std::string& pattern, const std::string& name);

// ---- clock ----

// Whole PC clock ticks after the given local time of day.
uint32_t TicksSinceMidnight(int64_t seconds_of_day, int64_t nanoseconds);
// The local time of day of a host time, in seconds since midnight.
int64_t LocalSecondsOfDay(time_t t);

// ---- text screen ----

bool StdoutIsTerminal();
// The terminal bell, once, when stdout is a terminal (int 10h teletype 7, speaker start).
void RingTerminalBell();

// A text screen as it stands: rows x columns cells of (character, attribute).
struct TextScreen {
    const uint8_t* cells;  // 2 bytes a cell, row after row
    int rows;
    int columns;
    int cursor_row;
    int cursor_column;
};
// The screen in the emulated memory (page 0 of the current text mode, or B800h in graphics).
TextScreen CurrentTextScreen();
bool InTextMode();
// For a log: UTF-8 rows without trailing blanks, empty bottom rows left out.
std::string RenderPlainText(const TextScreen& screen);
// For a terminal: ANSI colours and blink, the terminal cursor left at the DOS cursor; rows cut
// to terminal_columns when that is narrower (0: unknown).
std::string RenderAnsi(const TextScreen& screen, int terminal_columns = 0);
// The 4,002-byte text dump (see exit.cpp for the format).
std::string TextDumpBytes();

}  // namespace host
