// The DOS of the host PC: the int 21h services over the host's files and folders, and the clock.
//
//   AH=0Eh/19h/3Bh/47h  drives and current directories (drives.cpp)
//                       DOS names in code page 437 against UTF-8 host names (names.cpp)
//   AH=3Ch-44h/56h/5Ah  file handles and names: create, open, close, read, write, delete,
//                       seek, attributes, device information, rename, create unique (files.cpp)
//   PC_FAULTS           failures injected at these services for tests (faults.cpp)
//   AH=4Eh              find first (find.cpp)
//   AH=48h/49h          memory blocks (memory_blocks.cpp)
//   AH=2Ah              date; int 1Ah AH=00h ticks, int 15h AH=86h wait (clock.cpp)
//   AH=4Ch              exit: the final text screen and the text dump (exit.cpp)
//   AH=62h              PSP (machine/setup.cpp)
// Failures are the DOS error codes, mapped from the host's errno. These are the internal pieces
// its files share and that the unit tests reach without main().
#pragma once

#include <stdint.h>
#include <time.h>
#include <signal.h>
#include <sys/stat.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/host_pc/board/board.h"

namespace host::dos {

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
    kDosErrorWriteFault = 29,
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
    std::vector<std::string> dos_dirs;  // the directory's parts, DOS form (code page 437, upper case)
    std::vector<std::string> host_dirs; // the same parts as the host names them
    std::string host_dir;               // host path of the directory
    std::string last;                   // the last part as written; "" when the name ends in a
                                        // separator, a colon, "." or ".."
    std::string host_last;              // the host entry matching last; "" when there is none
    bool last_has_wildcard = false;
    bool not_a_dos_name = false;        // last matches no entry and DOS could not create it
                                        // ("A.B.C": file not found)
};
// Error 3: a directory on the way is missing, is a file or holds a wildcard, or the drive is
// not there (the path functions of DOS say "path not found" for that, not "invalid drive").
// Error 2: the name starts with a blank.
uint16_t ResolveName(const char* dos_name, ResolvedName& out);

// The host entry of a directory that a DOS name part stands for ("" when none): the exact
// name, else a match in either case (names.cpp), else the same for the part as DOS cuts it
// to 8.3.
std::string FindDosEntry(const std::string& host_dir, const std::string& part);

// The lstat of a host path that the lookup of its name made, when that lookup was part of the
// same service (no bus access since); false when there is none.
bool FoundStatusNow(const std::string& host_path, struct stat& st);
// lstat of a host path, answered so when it can be.
int LinkStatus(const std::string& host_path, struct stat& st);

// The names a host folder holds ("." and ".." too), listed at its first use in the run and
// kept (folder_listings.cpp); nullptr when it cannot be listed.
const std::vector<std::string>* FolderListing(const std::string& host_dir);
// Whether a kept listing of the folder, or a kept lookup, holds the name; false when neither
// is kept.
bool FolderListingHolds(const std::string& host_dir, const std::string& name, bool& holds);
// The answer of one lookup of a name in a folder, kept until the folder's listing is forgotten.
void NoteLookedUpEntry(const std::string& host_dir, const std::string& name, bool there);
// The run changed the folder (a file made, renamed or deleted there): list it anew.
void ForgetFolderListing(const std::string& host_dir);
// A host path found to be a folder, kept for the run: a program makes and removes none.
bool IsKnownFolder(const std::string& host_path);
void NoteKnownFolder(const std::string& host_path);
// Forgets the listings and the folders found: a new run, or a test that changes folders
// behind the run's back.
void ForgetFolderListings();

// The host path of the last part: the existing entry, or for a new one the UTF-8 form of the
// upper-cased name.
std::string HostPathOf(const ResolvedName& name);

// From now on host paths below working_folder (the process's own, absolute) are made relative
// to it, which the kernel resolves at any depth and for a folder deleted or moved since.
void AnchorHostPaths(const std::string& working_folder);
// Such a relative path made absolute again, for showing it.
std::string AbsoluteHostPath(const std::string& path);

// A host absolute path in DOS form on the drive whose root holds it ("C:\WORK\MAIN"); "" when
// no drive holds it.
std::string DosFormOfHostPath(const std::string& host_path);
// The same for the program's own file, which is always given a drive.
std::string DosFormOfProgramPath(const std::string& host_path);

bool HasWildcard(const std::string& s);
// A name part as DOS cuts it to 8.3, its case kept; false for a name DOS cannot give a file.
bool ShortDosName(const std::string& part, std::string& short_name);

// ---- DOS names and host names (names.cpp) ----

// a-z raised: for device names and drive letters, and for host names that have no DOS form.
char UpperAscii(char c);
std::string UpperAscii(const std::string& s);
// DOS's case rule for names in code page 437: a-z and the accented letters that have a capital.
char UpperDos(char c);
std::string UpperDos(const std::string& s);
// The code page 437 name that a host name stands for, as the directory holds it (not upper-
// cased); a name without one (a character code page 437 lacks) as its own bytes.
std::string DosFormOfHostName(const std::string& host_name);
// The same upper-cased, as DOS shows a directory in a path: the parts of the current directory.
std::string DosDirectoryNameOf(const std::string& host_name);
// The host name for an entry that a program makes: the UTF-8 form of the DOS name.
std::string HostNameOfDosName(const std::string& dos_name);
// The ways a host name answers to a DOS name, best first: its code page 437 form under DOS's
// case rule, and its own bytes under the ASCII one. Returns how many of forms it filled (1, 2);
// their names point into host_name or storage.
struct HostNameForm {
    std::string_view name;
    char (*upper)(char);
    bool code_page_437;  // false: the host name's own bytes
};
int FormsOfHostName(std::string_view host_name, std::string& storage, HostNameForm forms[2]);

// ---- files ----

// Fault injection for tests, set once at start-up from PC_FAULTS (see faults.cpp): each
// service counts its calls, and the chosen call fails with a DOS error code.
enum class Service : uint8_t { kOpen, kCreate, kRead, kWrite, kClose, kRename, kDelete, kFsync, kCount };
void LoadFaults(const char* plan);
// 0, or the DOS error code that this call of the service is to fail with; for AH=40h also
// kInjectedShortWrite: the call stores only half of its bytes.
constexpr uint16_t kInjectedShortWrite = 0xFFFF;
// For AH=3Dh also kInjectedReplace: before the call opens its file, the host file of the same
// name with ".new" added is renamed over it, as another program replacing the file would.
constexpr uint16_t kInjectedReplace = 0xFFFD;
uint16_t InjectedFault(Service service);
// Waits for a signal when this call of the service is planned to pause ("fsync:1=pause").
void PauseWhenPlanned(Service service);

// Closes every handle from 5 up and marks 0-4 as open on the standard streams.
void ResetFileHandles();

// ---- temporary files of AH=5Ah (temporary_files.cpp) ----

constexpr int kTemporaryNameLength = 12;
// The run's sequence-th temporary name, which tells the process that made it.
void TemporaryName(uint32_t sequence, char name[kTemporaryNameLength + 1]);
bool IsTemporaryName(const char* name);
// Removes the temporary files that runs which have ended left in the folder.
void RemoveStaleTemporaries(const std::string& host_dir);
// Keeps the new temporary file (open as fd, st its fstat) for removal, locked while the run lasts.
void RegisterTemporary(const std::string& host_dir, const char* name, int fd, const struct stat& st);
// A kept file that was renamed or deleted (st as lstat saw it before) is no longer removed.
void ForgetTemporary(const struct stat& st);
// Removes every kept file: at the exit, and from SIGTERM, SIGHUP, SIGINT and SIGQUIT, which
// then end the process as they would have.
void RemoveTemporaries();
void InstallTemporaryCleanup();
// The signals that remove them, for blocking while a file is made and kept.
void TemporaryCleanupSignals(sigset_t& set);

// Forgets why the host last refused a file (NoteHostFailure, host_failures.h): each call that
// opens, creates or renames starts afresh, so that a reason is never an earlier call's.
void ClearHostFailure();


// DOS name matching as find-first does it (see find.cpp), with a case rule for the name's form.
bool DosNameMatches(std::string_view pattern, std::string_view name, char (*upper)(char) = UpperDos);

// ---- clock ----

// Whole PC clock ticks after the given local time of day.
uint32_t TicksSinceMidnight(int64_t seconds_of_day, int64_t nanoseconds);
// The local time of day of a host time, in seconds since midnight.
int64_t LocalSecondsOfDay(time_t t);

// ---- exit ----

// The 4,002-byte text dump (see exit.cpp for the format).
std::string TextDumpBytes();

}  // namespace host::dos
