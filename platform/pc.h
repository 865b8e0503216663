// The PC as both programs see it: the DOS, BIOS and hardware services they use, one function per
// service, with DOS meanings (handles, DOS error codes, code page 437 bytes, segment:offset).
// Exactly one backend implements this header in a build: platform/host_pc/ or platform/dos/.
// Services that only the tests and the probe programs use are in pc_probe.h.
#pragma once

#include <stddef.h>
#include <stdint.h>

// ---------------------------------------------------------------------------------------------
// Program entry
// ---------------------------------------------------------------------------------------------

// Defined by the program. The backend sets the machine up, calls it once and ends the process
// with DosExit(the low 8 bits of the result).
int ProgramMain();

// The program's own executable file (its full path follows the environment, see DosGetPsp) as
// it was linked: its load image, the bytes from the start of the file that the loader reads,
// header included; and where data appended to the executable begins. Fixed for the run. DOS:
// both are the size the MZ header records (e_cp pages of 512 bytes, less 512 - e_cblp when the
// last page is partly used).
struct ProgramFileLayout {
    uint32_t load_image_bytes;
    uint32_t appended_data_offset;
};
ProgramFileLayout ProgramFile();

// ---------------------------------------------------------------------------------------------
// Real-mode memory
// ---------------------------------------------------------------------------------------------

struct FarPtr {
    uint16_t segment;
    uint16_t offset;
};

constexpr FarPtr MakeFarPtr(uint16_t segment, uint16_t offset) { return FarPtr{segment, offset}; }

// Linear address of a far pointer: segment x 16 + offset, up to 10FFEFh. Whether an address
// beyond FFFFFh wraps to the bottom is the A20 line's; the host PC wraps it, as with A20 off.
constexpr uint32_t LinearAddress(FarPtr p) { return (uint32_t(p.segment) << 4) + p.offset; }

// mov with a segment register: one byte or one little-endian word at segment:offset.
uint8_t FarRead8(FarPtr p);
uint16_t FarRead16(FarPtr p);
void FarWrite8(FarPtr p, uint8_t value);
void FarWrite16(FarPtr p, uint16_t value);

// Copies count bytes in ascending order, offsets wrapping inside their segments (rep movsw,
// then movsb when count is odd); overlapping blocks give the result of a byte-by-byte copy.
void FarCopy(FarPtr destination, FarPtr source, uint16_t count_bytes);
// rep stosw, then stosb when count is odd.
void FarFill(FarPtr destination, uint8_t value, uint16_t count_bytes);
// Copies from far memory into the program's own (near) data.
void FarToNear(void* destination, FarPtr source, uint16_t count_bytes);

// A block of the program's own (near) memory.
struct NearHeap {
    void* start;
    size_t size_bytes;
};

// ---------------------------------------------------------------------------------------------
// DOS, int 21h. Functions that can fail return 0 or the DOS error code that DOS puts in AX with
// the carry flag set (2 file not found, 3 path not found, 4 too many open files, 5 access
// denied, 6 invalid handle, 8 not enough memory, 15 invalid drive, 18 no more files, ...).
// Names are ASCIIZ code page 437 strings: drive letter, colon, '\' or '/' as in DOS itself.
// ---------------------------------------------------------------------------------------------

enum : uint8_t { kDosAccessRead = 0, kDosAccessWrite = 1, kDosAccessReadWrite = 2 };
enum : uint8_t { kDosSeekSet = 0, kDosSeekCurrent = 1, kDosSeekEnd = 2 };
enum : uint8_t {
    kDosAttrReadOnly = 0x01,
    kDosAttrHidden = 0x02,
    kDosAttrSystem = 0x04,
    kDosAttrVolume = 0x08,
    kDosAttrDirectory = 0x10,
    kDosAttrArchive = 0x20,
};

// AH=3Dh open an existing file; AL = access mode (kDosAccess...).
uint16_t DosOpenFile(const char* name, uint8_t access_mode, uint16_t& handle);
// AH=3Eh close a handle.
uint16_t DosCloseFile(uint16_t handle);
// AH=3Fh read up to count bytes; count_read 0 at the end of the file.
uint16_t DosReadFile(uint16_t handle, void* buffer, uint16_t count, uint16_t& count_read);
// AH=40h write count bytes; count_written < count on a full disk. A count of 0 sets the file's
// length to the current position.
uint16_t DosWriteFile(uint16_t handle, const void* buffer, uint16_t count, uint16_t& count_written);
// AH=42h move the file position; AL = origin (kDosSeek...); position = the new offset.
uint16_t DosSeekFile(uint16_t handle, uint8_t origin, int32_t offset, uint32_t& position);
// AH=41h delete a file (never a directory; a read-only file: 5). Errors 2, 3, 5.
uint16_t DosDeleteFile(const char* name);
// AH=43h AL=00h the attributes (kDosAttr...) of a file or directory. Errors 2, 3.
uint16_t DosGetFileAttributes(const char* name, uint16_t& attributes);
// AH=44h AL=00h device information of a handle: bit 7 set for a character device (bit 0 console
// input, 1 console output, 2 NUL), else bits 0-5 the drive (0 = A) and bit 6 "not written".
uint16_t DosGetDeviceInformation(uint16_t handle, uint16_t& information);
// AH=56h rename a file, or move it to another directory of the same drive. Errors 2, 3, 5, 11h.
// DOS refuses a new name that a file has (5); the host PC replaces that file in one step.
uint16_t DosRenameFile(const char* old_name, const char* new_name);
// AH=5Ah create a file with a new unique name in a directory, opened for read/write: path is
// the directory ending in '\' (or empty for the current one) with 13 free bytes after it, to
// which DOS appends the name it chose. Errors 3, 4, 5.
uint16_t DosCreateUniqueFile(char* path, uint16_t attributes, uint16_t& handle);

// What tells a file from the one that had its name before: AX=5700h the date and time of the
// handle's file and its size (on DOS a seek to the end and back to where the handle stood).
// The host adds the file's device, inode and modification time to the nanosecond, which DOS
// leaves 0. Two stamps of one file are equal while nobody writes it; a file renamed over the
// name has another stamp.
struct DosFileStamp {
    uint32_t size_bytes;
    uint16_t date;
    uint16_t time;
    uint64_t host_device;
    uint64_t host_inode;
    int64_t host_modified_ns;
};
uint16_t DosGetFileStamp(uint16_t handle, DosFileStamp& stamp);

// The DTA entry that AH=4Eh fills in.
struct DosFindResult {
    uint8_t attributes;
    uint16_t time;
    uint16_t date;
    uint32_t size_bytes;
    char name[13];  // ASCIIZ, as the directory stores it (8.3, upper case on DOS)
};
// AH=4Eh find the first entry matching a pattern (wildcards * and ?) whose attributes fit CX
// (normal files always; hidden, system, directory only when asked for). Errors 2, 3, 18.
uint16_t DosFindFirst(const char* pattern, uint16_t attributes, DosFindResult& result);

// AH=19h the current drive: 0 = A, 1 = B, 2 = C, ...
uint8_t DosGetCurrentDrive();
// AH=0Eh make a drive current (0 = A); returns the number of drive letters (LASTDRIVE). An
// invalid drive is ignored: the current drive stays.
uint8_t DosSelectDrive(uint8_t drive);
// AH=47h the current directory of a drive (0 = default, 1 = A, ...), without drive letter and
// without the leading backslash ("" for the root), into a 64-byte buffer. Error 15.
uint16_t DosGetCurrentDirectory(uint8_t drive, char path[64]);
// AH=3Bh change the current directory of the drive the path names (or of the current drive).
uint16_t DosChangeDirectory(const char* path);

struct DosDate {
    uint16_t year;   // 1980 to 2099
    uint8_t month;   // 1 to 12
    uint8_t day;     // 1 to 31
    uint8_t weekday; // 0 = Sunday
};
// AH=2Ah the system date.
DosDate DosGetDate();

// AH=48h allocate a block of paragraphs (16 bytes); on error 8, largest = the largest free block.
uint16_t DosAllocateMemory(uint16_t paragraphs, uint16_t& segment, uint16_t& largest_paragraphs);
// AH=49h free a block.
uint16_t DosFreeMemory(uint16_t segment);
// AH=62h the segment of the program's PSP: command tail length at 80h, its bytes from 81h
// (ended by 13); the environment's segment is the word at 2Ch, and after its strings (ended by
// two NUL bytes) come a word count and the program's own full path, ASCIIZ.
uint16_t DosGetPsp();
// AH=4Ch end the program with an exit status.
[[noreturn]] void DosExit(uint8_t status);

// ---------------------------------------------------------------------------------------------
// Searching for line ends: no PC service, the fastest search each machine has (the host: vector
// compares; DOS: repne scasb), for readers that count lines, over a file block (below). What a
// line is stays the reader's: this looks only for bytes 13 and 26.
// ---------------------------------------------------------------------------------------------

// Looks at bytes[from, count) for CR (13), going no further than the first byte 26, and counts
// CRs until wanted of them are found. A run is the bytes before a CR since from or since the
// CR before it; the search stops short of a CR whose run is longer than longest_run, leaving
// that CR uncounted for the reader to look at itself.
struct LineEnds {
    uint16_t found;        // the CRs counted
    uint16_t next;         // the index after the last CR counted (from when none)
    uint16_t longest_run;  // at least the longest run of the CRs counted; up to 62 when all are shorter
};

// ---------------------------------------------------------------------------------------------
// File blocks: no PC service, the generator's policy for reading files in blocks. The backend
// owns them, fixed for the run: block 0, the large one, is 60 KiB of the host's memory, on DOS
// 60 KiB in a segment of its own (AH=48h) or 4 KiB of the program's segment when DOS cannot
// give that; blocks 1 to 3 are 128 bytes each, for files read while another holds block 0.
// A block need not lie in the program's own memory, so its bytes are reached only through these
// calls. Indexes count from the block's start.
// ---------------------------------------------------------------------------------------------

constexpr uint8_t kFileBlocks = 4;

// The block's size in bytes.
uint16_t FileBlockBytes(uint8_t block);
// AH=3Fh into a block: reads up to count bytes (at most the block's size) to its start.
uint16_t FileBlockRead(uint8_t block, uint16_t handle, uint16_t count, uint16_t& count_read);
// The byte at index.
uint8_t FileBlockByte(uint8_t block, uint16_t index);
// Copies the block's bytes[from, from + count) into the program's own memory.
void FileBlockToNear(void* destination, uint8_t block, uint16_t from, uint16_t count);
// The index of the first byte equal to value in the block's bytes[from, count), or count.
uint16_t FileBlockFind(uint8_t block, uint8_t value, uint16_t from, uint16_t count);
// The line-end search above over the block's bytes.
LineEnds FileBlockLineEnds(uint8_t block, uint16_t from, uint16_t count, uint16_t wanted, uint16_t longest_run);

// ---------------------------------------------------------------------------------------------
// Video BIOS, int 10h (page 0). Text memory is at B800h (B000h in mode 7); the BIOS data area
// at 0040h holds the mode (49h), the columns (4Ah), the cursor (50h: column, row) and the
// rows minus one (84h).
// ---------------------------------------------------------------------------------------------

struct BiosVideoMode {
    uint8_t mode;
    uint8_t columns;
    uint8_t page;
};
// AH=0Fh the current mode, columns and page.
BiosVideoMode BiosGetVideoMode();
// AH=00h set a mode (3 = 80 x 25 colour text, 7 = monochrome text, 13h = 320 x 200 x 256);
// clears the screen, cursor to the top left.
void BiosSetVideoMode(uint8_t mode);
// AH=01h cursor shape: start and end scan line (start bit 5 hides it).
void BiosSetCursorShape(uint8_t start_line, uint8_t end_line);
struct BiosCursor {
    uint8_t row;         // from 0
    uint8_t column;      // from 0
    uint8_t start_line;  // shape
    uint8_t end_line;
};
// AH=03h cursor position and shape.
BiosCursor BiosGetCursor();
// AH=02h cursor position, from 0.
void BiosSetCursorPosition(uint8_t row, uint8_t column);
// AH=09h character and attribute at the cursor, count times; the cursor does not move.
void BiosWriteCharacterAttribute(uint8_t character, uint8_t attribute, uint16_t count);
// AH=0Eh teletype output: 7, 8, 10 and 13 act, other bytes are drawn and the cursor moves on;
// the colour is used in graphics modes only.
void BiosTeletype(uint8_t character, uint8_t colour);
// AX=1A00h display combination: AL = 1Ah when the BIOS supports it (a VGA), else unchanged.
uint8_t BiosDisplayCombination();
// AX=1130h BH=font: where a font lies (3: 8 x 8 codes 0-127, 4: 8 x 8 codes 128-255).
FarPtr BiosGetFontPointer(uint8_t font);

// ---------------------------------------------------------------------------------------------
// Clock, keyboard, break
// ---------------------------------------------------------------------------------------------

// int 1Ah AH=00h clock ticks since midnight (1,193,180 / 65,536 a second).
uint32_t BiosTickCount();
// int 15h AH=86h wait the given number of microseconds.
void BiosWaitMicroseconds(uint32_t microseconds);

// int 16h AH=01h true when a keystroke is waiting in the BIOS buffer.
bool BiosKeystrokeWaiting();
// int 16h AH=00h take a keystroke (waits): high byte scan code, low byte character code.
uint16_t BiosReadKeystroke();

// int 1Bh hooked: from now on Ctrl+Break only sets a flag. Remove restores the old vector and
// must run on every way out.
void BreakHandlerInstall();
void BreakHandlerRemove();
// true once after each Ctrl+Break: reads and clears the flag.
bool BreakFlagTake();

// ---------------------------------------------------------------------------------------------
// I/O ports: the VGA DAC (3C7h read index, 3C8h write index, 3C9h data), input status 1
// (3DAh: bit 0 display disabled, bit 3 vertical retrace), the timer and speaker (42h, 43h, 61h).
// ---------------------------------------------------------------------------------------------

// in al, dx
uint8_t PortIn8(uint16_t port);
// out dx, al
void PortOut8(uint16_t port, uint8_t value);
// rep outsb: count bytes from near memory, one after the other, to one port.
void PortOutRun8(uint16_t port, const void* data, uint16_t count);

// ---------------------------------------------------------------------------------------------
// Notes for the host
// ---------------------------------------------------------------------------------------------

// No PC service: what the program is at (a topic of its own, a number and some bytes: which
// file, which item or line, which quote), so that on Linux the host can explain a failure and
// hint at a file's form on standard error. The DOS backend does nothing with it.
void NoteRunContext(uint8_t topic, int32_t number, const char* bytes, uint16_t count_bytes);
