// DOS file handles over host files.
//   int 21h AH=3Ch create, 3Dh open, 3Eh close, 3Fh read, 40h write, 41h delete, 42h seek,
//   43h attributes, 44h AL=00h device information, 56h rename, 5Ah create unique.
// Handles 0-4 are the standard devices, files get 5 up to 19: the twenty entries of a PSP's
// handle table, so the 16th open file fails with error 4 as on DOS.
//
// The DOS device names mean what they mean in DOSBox, in any existing directory and with any
// extension: NUL, the printers PRN and LPT1-3 take every byte and keep none, CON is the screen,
// and the serial ports AUX and COM1-4, with no line behind them, fail every write (write fault).
// (DOSBox, which has no COM3, COM4, LPT2 or LPT3, makes files of those names; DOS never does.)
// A host character device (C:\DEV\NULL) is a device too. Anything else that is no regular file
// (a pipe, a socket, a block device) is a file DOS cannot open: error 5 at once, never a wait.
// Nor does a read wait: a character device other than a terminal, and the special files of
// /proc and /sys, are read without blocking, and nothing to read yet is the end of the file.
//
// Names are never followed through a symbolic link for writing: opened for writing, a link is
// no file (error 2), created or renamed onto, it is replaced. Links are followed for reading,
// and links among the directories of a path are always followed.
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <string.h>
#include <time.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <linux/magic.h>
#include <unistd.h>

#include "dos.h"
#include "host_common/file_ownership.h"
#include "held_writes.h"
#include "host_failures.h"
#include "platform/pc_probe.h"

using namespace host::board;

namespace host::dos {
namespace {

constexpr int kHandleCount = 20;
constexpr int kFirstFileHandle = 5;

enum class Kind : uint8_t { kFile, kHostDevice, kNull, kConsole, kPrinter, kSerial };

// AH=44h AL=00h as DOSBox reports its devices: bit 7 a device, bit 5 binary, bits 0-2 console
// input, console output, NUL.
constexpr uint16_t kNullInformation = 0x8084;
constexpr uint16_t kConsoleInformation = 0x80D3;
constexpr uint16_t kCharacterInformation = 0x80A0;

struct Handle;
Handle* Table();
uint16_t FreeHandle(uint16_t& handle);

struct Handle {
    bool open = false;
    Kind kind = Kind::kFile;
    int fd = -1;         // a file's host descriptor; CON reads the host's stdin
    bool readable = false;
    bool writable = false;
    bool owned = false;  // the fd belongs to this handle and is closed with it
    uint8_t drive = 2;   // a file's drive (0 = A), for AH=44h
    bool written = false;
    HeldWrites held = {};  // a temporary file's writes, written in one piece
    // A file's position as its opening, reads and seeks left it, so that a read need not ask
    // the host; -1 once a write may have moved it.
    int64_t position = 0;
};

// The device a name stands for: its last part without extension is one of the DOS devices.
Kind DeviceNamed(const std::string& last) {
    std::string base = UpperAscii(last.substr(0, last.find('.')));
    if (base == "NUL") return Kind::kNull;
    if (base == "CON") return Kind::kConsole;
    if (base == "PRN" || base == "LPT1" || base == "LPT2" || base == "LPT3") return Kind::kPrinter;
    if (base == "AUX" || base == "COM1" || base == "COM2" || base == "COM3" || base == "COM4")
        return Kind::kSerial;
    return Kind::kFile;
}

// CON output goes to the screen through the BIOS, with tab stops every 8 columns.
void WriteToConsole(const uint8_t* bytes, uint16_t count) {
    for (uint16_t i = 0; i < count; ++i) {
        if (bytes[i] != 9) {
            BiosTeletype(bytes[i], 7);
            continue;
        }
        do BiosTeletype(' ', 7);
        while (BiosGetCursor().column % 8 != 0);
    }
}

uint16_t OpenDevice(Kind kind, uint8_t access, uint16_t& handle) {
    uint16_t slot;
    if (uint16_t error = FreeHandle(slot)) return error;
    Table()[slot] = Handle{true, kind, kind == Kind::kConsole ? 0 : -1, access != kDosAccessWrite,
                           access != kDosAccessRead, false};
    handle = slot;
    return 0;
}

Handle* Table() {
    static Handle table[kHandleCount];
    return table;
}

Handle* Lookup(uint16_t handle) {
    if (handle >= kHandleCount || !Table()[handle].open) return nullptr;
    return &Table()[handle];
}

// Writes every file's held bytes: before a rename or a delete, which may concern an open file.
void StopHoldingWrites() {
    for (int i = kFirstFileHandle; i < kHandleCount; ++i)
        if (Table()[i].open) Table()[i].held.Stop(Table()[i].fd);
}

uint16_t FreeHandle(uint16_t& handle) {
    for (int i = kFirstFileHandle; i < kHandleCount; ++i) {
        if (!Table()[i].open) {
            handle = uint16_t(i);
            return 0;
        }
    }
    return kDosErrorTooManyFiles;
}

// A file without any write permission bit is read-only in the DOS sense, even for root.
bool ReadOnly(const struct stat& st) { return (st.st_mode & 0222) == 0; }

bool IsSymbolicLink(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// The kernel's own file systems, whose files may wait for events (/proc/kmsg) instead of ending.
bool KernelFileSystemType(__fsword_t type) {
    switch (type) {
        case PROC_SUPER_MAGIC:
        case SYSFS_MAGIC:
        case DEBUGFS_MAGIC:
        case TRACEFS_MAGIC:
        case SECURITYFS_MAGIC: return true;
        default: return false;
    }
}

// Whether an open file lies on one of them. A device number stands for one mounted file system,
// so the answer is kept by device for the run: its files come from a few folders, mostly on one
// file system.
bool OnKernelFileSystem(int fd, dev_t device) {
    struct KnownDevice {
        dev_t device;
        bool kernel;
    };
    constexpr int kKept = 4;
    static KnownDevice known[kKept];
    static int known_count = 0;
    for (int i = 0; i < known_count; ++i)
        if (known[i].device == device) return known[i].kernel;
    struct statfs fs;
    if (fstatfs(fd, &fs) != 0) return false;
    bool kernel = KernelFileSystemType(fs.f_type);
    if (known_count < kKept) known[known_count++] = KnownDevice{device, kernel};
    return kernel;
}

// Whether reads of the open file may wait: only a terminal's, which a person answers.
bool ReadsMayWait(int fd, const struct stat& st) {
    if (S_ISCHR(st.st_mode)) return isatty(fd);
    return !OnKernelFileSystem(fd, st.st_dev);
}

// Opens a host file without ever waiting (a pipe would wait for its other end) and keeps it
// only when it is a regular file or a character device. fd -1 and the DOS error otherwise.
// opened, when given, receives the file's fstat.
uint16_t OpenHost(const std::string& path, int flags, mode_t mode, int& fd, Kind& kind,
                  struct stat* opened = nullptr) {
    fd = open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, mode);
    if (fd < 0) {
        int open_errno = errno;
        NoteHostFailure(open_errno, path);
        errno = open_errno;
        // A name that is to be created is not found only when its folder has gone meanwhile.
        bool file_itself = (flags & O_CREAT) == 0;
        return open_errno == ENXIO ? uint16_t(kDosErrorAccessDenied) : DosErrorFromErrno(open_errno, file_itself);
    }
    struct stat st;
    if (fstat(fd, &st) != 0 || !(S_ISREG(st.st_mode) || S_ISCHR(st.st_mode))) {
        close(fd);
        fd = -1;
        return kDosErrorAccessDenied;
    }
    // The status flags are the ones just opened with (F_SETFL leaves the access mode alone).
    if (ReadsMayWait(fd, st)) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    kind = S_ISCHR(st.st_mode) ? Kind::kHostDevice : Kind::kFile;
    if (opened) *opened = st;
    return 0;
}

// The file at source, about to replace another, takes over what replaced had; what it could
// not take is said in missed.
void CarryOwnerAndMode(const std::string& source, const struct stat& replaced, std::string& missed) {
    int fd = open(source.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        chmod(source.c_str(), replaced.st_mode & 07777);
        return;
    }
    host_common::CarryOwnerAndMode(fd, replaced, missed);
    close(fd);
}

uint16_t AdoptHost(int fd, Kind kind, bool readable, bool writable, int drive, uint16_t& handle) {
    uint16_t slot;
    if (uint16_t error = FreeHandle(slot)) {
        close(fd);
        return error;
    }
    Table()[slot] = Handle{true, kind, fd, readable, writable, true, uint8_t(drive)};
    handle = slot;
    return 0;
}

// A name that may become a file: not a directory and a name that DOS could create.
uint16_t NewFileName(const ResolvedName& resolved) {
    if (resolved.last.empty()) return kDosErrorFileNotFound;  // "", "X\": no file name
    if (resolved.last_has_wildcard) return kDosErrorPathNotFound;
    if (resolved.host_last.empty() && resolved.not_a_dos_name) return kDosErrorFileNotFound;
    return 0;
}

// An existing entry that a name of a file stands for; "file not found" for a device name, a
// wildcard, a name that ends in a separator or no entry at all.
uint16_t ResolveExistingFile(const char* name, ResolvedName& resolved) {
    if (uint16_t error = ResolveName(name, resolved)) return error;
    if (resolved.last.empty() || resolved.last_has_wildcard || resolved.host_last.empty() ||
        DeviceNamed(resolved.last) != Kind::kFile)
        return kDosErrorFileNotFound;
    return 0;
}

}  // namespace

void ResetFileHandles() {
    for (int i = 0; i < kHandleCount; ++i) {
        Handle& h = Table()[i];
        if (h.open && h.owned) close(h.fd);
        h = Handle{};
    }
    // stdin, stdout and stderr are CON (input from the host's stdin, output on the screen);
    // AUX and PRN lead nowhere, as on a PC without a serial line or printer.
    for (int i = 0; i < kFirstFileHandle; ++i) {
        Kind kind = i < 3 ? Kind::kConsole : Kind::kNull;
        Table()[i] = Handle{true, kind, kind == Kind::kConsole ? 0 : -1, true, true, false};
    }
}

}  // namespace host::dos

using namespace host::dos;

// The error codes follow DOSBox, the DOS the cross tests run on, except where it does harm: it
// creates files named "*.TXT" (refused here with 3) and lets root write read-only files.
uint16_t DosCreateFile(const char* name, uint16_t attributes, uint16_t& handle) {
    host::board::BusAccess();
    ClearHostFailure();
    ResolvedName resolved;
    if (uint16_t error = ResolveName(name, resolved)) return error;
    if (uint16_t error = NewFileName(resolved)) return error;
    if (attributes & (kDosAttrDirectory | kDosAttrVolume)) return kDosErrorAccessDenied;
    if (Kind kind = DeviceNamed(resolved.last); kind != Kind::kFile) return OpenDevice(kind, kDosAccessReadWrite, handle);
    std::string path = HostPathOf(resolved);
    struct stat st;
    if (stat(path.c_str(), &st) == 0 && (S_ISDIR(st.st_mode) || ReadOnly(st))) return kDosErrorAccessDenied;
    uint16_t slot;
    if (uint16_t error = FreeHandle(slot)) return error;
    if (uint16_t error = InjectedFault(Service::kCreate)) return error;
    // A link at the name is replaced by the new file, never written through.
    if (IsSymbolicLink(path) && unlink(path.c_str()) != 0) return DosErrorFromErrno(errno, false);
    mode_t mode = (attributes & kDosAttrReadOnly) ? 0444 : 0666;
    int fd;
    Kind kind;
    ForgetFolderListing(resolved.host_dir);
    if (uint16_t error = OpenHost(path, O_CREAT | O_TRUNC | O_RDWR | O_NOFOLLOW, mode, fd, kind)) return error;
    return AdoptHost(fd, kind, true, true, resolved.drive, handle);
}

uint16_t DosOpenFile(const char* name, uint8_t access_mode, uint16_t& handle) {
    host::board::BusAccess();
    ClearHostFailure();
    uint8_t access = access_mode & 7;  // the sharing bits above mean nothing on one machine
    if (access > kDosAccessReadWrite) return kDosErrorAccessCode;
    if (name[0] == 0) return kDosErrorFileNotFound;
    ResolvedName resolved;
    if (uint16_t error = ResolveName(name, resolved)) return error;
    if (resolved.last.empty()) return kDosErrorAccessDenied;  // "X\" and "C:\" name a directory
    if (resolved.last_has_wildcard) return kDosErrorFileNotFound;  // no file has such a name
    if (Kind kind = DeviceNamed(resolved.last); kind != Kind::kFile) return OpenDevice(kind, access, handle);
    if (resolved.host_last.empty()) return kDosErrorFileNotFound;
    std::string path = HostPathOf(resolved);
    // The name's status as its lookup found it just now, when it did; a link is followed for
    // reading.
    struct stat st;
    bool found = FoundStatusNow(path, st);
    if (access != kDosAccessRead && (found ? S_ISLNK(st.st_mode) : IsSymbolicLink(path))) return kDosErrorFileNotFound;
    if ((!found || S_ISLNK(st.st_mode)) && stat(path.c_str(), &st) != 0) return DosErrorFromErrno(errno, true);
    if (S_ISDIR(st.st_mode)) return kDosErrorAccessDenied;
    if (access != kDosAccessRead && ReadOnly(st)) return kDosErrorAccessDenied;
    uint16_t slot;
    if (uint16_t error = FreeHandle(slot)) return error;
    uint16_t fault = InjectedFault(Service::kOpen);
    if (fault == kInjectedReplace) {
        (void)!rename((path + ".new").c_str(), path.c_str());
        ForgetFolderListing(resolved.host_dir);
    }
    else if (fault != 0) return fault;
    int flags = access == kDosAccessRead ? O_RDONLY : access == kDosAccessWrite ? O_WRONLY : O_RDWR;
    if (access != kDosAccessRead) flags |= O_NOFOLLOW;
    int fd;
    Kind kind;
    if (uint16_t error = OpenHost(path, flags, 0, fd, kind)) return error;
    return AdoptHost(fd, kind, access != kDosAccessWrite, access != kDosAccessRead, resolved.drive, handle);
}

uint16_t DosCloseFile(uint16_t handle) {
    host::board::BusAccess();
    Handle* h = Lookup(handle);
    if (!h) return kDosErrorInvalidHandle;
    bool kept = h->held.Finish(h->fd);
    if (h->owned && h->written && h->kind == Kind::kFile) PauseWhenPlanned(Service::kFsync);
    // DOS writes a file's buffers and its directory entry at the close: the file is on the disk
    // once closed, so that a rename that follows never gives its name to lost data.
    int result = h->owned && h->written && h->kind == Kind::kFile ? fsync(h->fd) : 0;
    if (h->owned && close(h->fd) != 0) result = -1;
    int close_errno = errno;
    if (!kept) result = -1, close_errno = EIO;
    *h = Handle{};
    if (uint16_t error = InjectedFault(Service::kClose)) return error;
    // Data that a network or a full file system refuses only at the close is lost: a write fault.
    if (result != 0 && close_errno != EINTR) return kDosErrorWriteFault;
    return 0;
}

uint16_t DosReadFile(uint16_t handle, void* buffer, uint16_t count, uint16_t& count_read) {
    host::board::BusAccess();
    count_read = 0;
    Handle* h = Lookup(handle);
    if (!h) return kDosErrorInvalidHandle;
    if (!h->readable) return kDosErrorAccessDenied;
    if (h->kind == Kind::kNull || h->kind == Kind::kPrinter || h->kind == Kind::kSerial) return 0;
    if (uint16_t error = InjectedFault(Service::kRead)) return error;
    h->held.Stop(h->fd);
    auto* bytes = static_cast<uint8_t*>(buffer);
    off_t position = -1;
    if (h->kind == Kind::kFile) {
        // DOS positions are unsigned 32-bit: a file is read up to 4 GiB - 1, and a read at that
        // position of a file that goes on is refused, as no DOS position could follow.
        position = h->position >= 0 ? off_t(h->position) : lseek(h->fd, 0, SEEK_CUR);
        h->position = -1;
        if (position >= off_t(UINT32_MAX)) {
            struct stat st;
            bool goes_on = fstat(h->fd, &st) == 0 && st.st_size > position;
            return goes_on ? uint16_t(kDosErrorAccessDenied) : uint16_t(0);
        }
        if (position >= 0 && uint64_t(position) + count > UINT32_MAX) count = uint16_t(UINT32_MAX - uint64_t(position));
    }
    while (count_read < count) {
        ssize_t n = read(h->fd, bytes + count_read, count - count_read);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) break;  // a device with nothing to give now: its end
        if (n < 0) return count_read ? 0 : DosErrorFromErrno(errno, true);
        if (n == 0) break;
        count_read = uint16_t(count_read + n);
    }
    if (position >= 0) h->position = int64_t(position) + count_read;
    return 0;
}

uint16_t DosWriteFile(uint16_t handle, const void* buffer, uint16_t count, uint16_t& count_written) {
    host::board::BusAccess();
    count_written = 0;
    Handle* h = Lookup(handle);
    if (!h) return kDosErrorInvalidHandle;
    if (!h->writable) return kDosErrorAccessDenied;
    h->position = -1;
    // No line behind the port: DOS's critical error "write fault", failed at once. (DOSBox fails
    // such a write too, with an error code that is none of DOS's: 3 or 8, by the count.)
    if (h->kind == Kind::kSerial) return kDosErrorWriteFault;
    if (h->kind != Kind::kFile && h->kind != Kind::kHostDevice) {  // a count of 0 cuts nothing
        if (h->kind == Kind::kConsole) WriteToConsole(static_cast<const uint8_t*>(buffer), count);
        count_written = count;
        return 0;
    }
    if (count == 0) {
        // DOS cuts a file at the position; on a device it does nothing.
        h->held.Stop(h->fd);
        off_t position = lseek(h->fd, 0, SEEK_CUR);
        if (h->kind == Kind::kFile && position >= 0) (void)!ftruncate(h->fd, position);
        return 0;
    }
    uint16_t fault = InjectedFault(Service::kWrite);
    if (fault == kInjectedShortWrite) count = uint16_t(count / 2);
    else if (fault != 0) return fault;
    h->written = true;
    auto* bytes = static_cast<const uint8_t*>(buffer);
    if (h->held.Hold(h->fd, bytes, count)) {
        count_written = count;
        return 0;
    }
    while (count_written < count) {
        ssize_t n = write(h->fd, bytes + count_written, count - count_written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A full disk is no error for DOS: the caller sees fewer bytes written.
            if (n == 0 || errno == ENOSPC || errno == EFBIG || errno == EDQUOT || count_written) return 0;
            return DosErrorFromErrno(errno, true);
        }
        count_written = uint16_t(count_written + n);
    }
    return 0;
}

uint16_t DosSeekFile(uint16_t handle, uint8_t origin, int32_t offset, uint32_t& position) {
    host::board::BusAccess();
    Handle* h = Lookup(handle);
    if (!h) return kDosErrorInvalidHandle;
    if (origin > kDosSeekEnd) return kDosErrorFunction;
    if (h->kind != Kind::kFile && h->kind != Kind::kHostDevice) {
        position = 0;
        return 0;
    }
    h->held.Stop(h->fd);
    int whence = origin == kDosSeekSet ? SEEK_SET : origin == kDosSeekCurrent ? SEEK_CUR : SEEK_END;
    // From the start, CX:DX is an unsigned position, up to 4 GiB - 1 as on DOS. DOS itself would
    // accept a position before the start and fail the next read; the host refuses the move,
    // reported as an invalid function.
    off_t target = origin == kDosSeekSet ? off_t(uint32_t(offset)) : off_t(offset);
    off_t result = lseek(h->fd, target, whence);
    if (result < 0 && errno == ESPIPE) result = 0;  // a pipe or terminal: always at 0
    if (result < 0) return kDosErrorFunction;
    if (h->kind == Kind::kFile) h->position = int64_t(result);
    position = uint32_t(result);
    return 0;
}

uint16_t DosGetDeviceInformation(uint16_t handle, uint16_t& information) {
    host::board::BusAccess();
    Handle* h = Lookup(handle);
    if (!h) return kDosErrorInvalidHandle;
    switch (h->kind) {
        case Kind::kNull: information = kNullInformation; break;
        case Kind::kConsole: information = kConsoleInformation; break;
        case Kind::kFile: information = h->drive; break;
        default: information = kCharacterInformation; break;
    }
    return 0;
}

// DOSBox's answers: a device name or a missing name is "file not found", a directory too (it
// never deletes one), a read-only file "access denied".
uint16_t DosDeleteFile(const char* name) {
    host::board::BusAccess();
    ResolvedName resolved;
    if (uint16_t error = ResolveExistingFile(name, resolved)) return error;
    std::string path = HostPathOf(resolved);
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return kDosErrorFileNotFound;
    if (!S_ISLNK(st.st_mode) && ReadOnly(st)) return kDosErrorAccessDenied;
    if (uint16_t error = InjectedFault(Service::kDelete)) return error;
    StopHoldingWrites();
    ForgetFolderListing(resolved.host_dir);
    if (unlink(path.c_str()) != 0) return DosErrorFromErrno(errno, true);
    ForgetTemporary(st);
    return 0;
}

uint16_t DosGetFileAttributes(const char* name, uint16_t& attributes) {
    host::board::BusAccess();
    ResolvedName resolved;
    if (uint16_t error = ResolveExistingFile(name, resolved)) return error;
    struct stat st;
    if (stat(HostPathOf(resolved).c_str(), &st) != 0) return kDosErrorFileNotFound;
    attributes = S_ISDIR(st.st_mode) ? kDosAttrDirectory : S_ISREG(st.st_mode) ? kDosAttrArchive : kDosAttrSystem;
    if (resolved.host_last[0] == '.') attributes |= kDosAttrHidden;
    if (!S_ISDIR(st.st_mode) && ReadOnly(st)) attributes |= kDosAttrReadOnly;
    return 0;
}

// DOS refuses a new name that a file already has (5); the host replaces that file in one step,
// as a POSIX rename does, so that a reader of the name finds the old file or the new one and
// never none. The replaced file's owner, group and permission bits go over to the new one
// (what the process may not set is said at the end of the run), and a link at the new name is
// replaced, not followed.
uint16_t DosRenameFile(const char* old_name, const char* new_name) {
    host::board::BusAccess();
    ClearHostFailure();
    ResolvedName from, to;
    if (uint16_t error = ResolveName(old_name, from)) return error;
    if (from.last.empty() || from.last_has_wildcard || from.host_last.empty() ||
        DeviceNamed(from.last) != Kind::kFile)
        return kDosErrorFileNotFound;
    if (uint16_t error = ResolveName(new_name, to)) return error;
    if (uint16_t error = NewFileName(to)) return error;
    if (DeviceNamed(to.last) != Kind::kFile) return kDosErrorFileNotFound;
    if (from.drive != to.drive) return 17;  // not the same device
    std::string source = HostPathOf(from), target = HostPathOf(to);
    struct stat st, replaced;
    std::string missed;
    if (LinkStatus(source, st) != 0) return kDosErrorFileNotFound;
    if (LinkStatus(target, replaced) == 0) {
        if (source == target) return 0;
        if (S_ISDIR(replaced.st_mode) || S_ISDIR(st.st_mode)) return kDosErrorAccessDenied;
        if (!S_ISLNK(replaced.st_mode)) {
            if (ReadOnly(replaced)) return kDosErrorAccessDenied;
            // A file that has the owner, group and mode already has nothing to take over.
            bool same = st.st_uid == replaced.st_uid && st.st_gid == replaced.st_gid &&
                        (st.st_mode & 07777) == (replaced.st_mode & 07777);
            if (S_ISREG(st.st_mode) && !same) CarryOwnerAndMode(source, replaced, missed);
        }
    }
    if (uint16_t error = InjectedFault(Service::kRename)) return error;
    StopHoldingWrites();
    ForgetFolderListing(from.host_dir);
    ForgetFolderListing(to.host_dir);
    if (rename(source.c_str(), target.c_str()) != 0) {
        int rename_errno = errno;
        NoteHostFailure(rename_errno, target);
        return DosErrorFromErrno(rename_errno, false);
    }
    ForgetTemporary(st);
    if (!missed.empty())
        AddHostNote("the new " + AbsoluteHostPath(target) + " could not keep the " + missed + " of the file it replaced");
    return 0;
}

// A name of the host's own form (temporary_files.cpp) that no entry of the directory has, the
// file made there at once (O_EXCL), so that no other program's file is ever taken. Such files
// that ended runs left in the directory go first; the run's own are removed when it ends.
uint16_t DosCreateUniqueFile(char* path, uint16_t attributes, uint16_t& handle) {
    host::board::BusAccess();
    ClearHostFailure();
    ResolvedName resolved;
    if (uint16_t error = ResolveName(path, resolved)) return error;
    if (!resolved.last.empty()) return kDosErrorPathNotFound;
    if (attributes & (kDosAttrDirectory | kDosAttrVolume)) return kDosErrorAccessDenied;
    uint16_t slot;
    if (uint16_t error = FreeHandle(slot)) return error;
    if (uint16_t error = InjectedFault(Service::kCreate)) return error;
    static uint32_t sequence = 0;
    RemoveStaleTemporaries(resolved.host_dir);
    std::string directory = resolved.host_dir == "/" ? "" : resolved.host_dir;
    for (int attempt = 0; attempt < 1024; ++attempt) {
        char name[kTemporaryNameLength + 1];
        TemporaryName(sequence++, name);
        if (!FindDosEntry(resolved.host_dir, name).empty()) continue;
        int fd;
        Kind kind;
        // No signal may end the run between the file's making and its keeping for removal.
        sigset_t ending, before;
        TemporaryCleanupSignals(ending);
        sigprocmask(SIG_BLOCK, &ending, &before);
        ForgetFolderListing(resolved.host_dir);
        struct stat st;
        uint16_t error = OpenHost(directory + "/" + name, O_CREAT | O_EXCL | O_RDWR | O_NOFOLLOW,
                                  (attributes & kDosAttrReadOnly) ? 0444 : 0666, fd, kind, &st);
        int open_errno = errno;
        if (error == 0) RegisterTemporary(resolved.host_dir, name, fd, st);
        sigprocmask(SIG_SETMASK, &before, nullptr);
        if (fd < 0 && open_errno == EEXIST) continue;
        if (error != 0) return error;
        size_t end = strlen(path);
        memcpy(path + end, name, kTemporaryNameLength + 1);
        if (uint16_t adopt_error = AdoptHost(fd, kind, true, true, resolved.drive, handle)) return adopt_error;
        if (kind == Kind::kFile) Table()[handle].held.Start();
        return 0;
    }
    return kDosErrorAccessDenied;
}

uint16_t DosGetFileStamp(uint16_t handle, DosFileStamp& stamp) {
    host::board::BusAccess();
    stamp = DosFileStamp{};
    Handle* h = Lookup(handle);
    if (!h) return kDosErrorInvalidHandle;
    if (h->kind != Kind::kFile && h->kind != Kind::kHostDevice) return 0;  // a DOS device: no file
    h->held.Stop(h->fd);
    struct stat st;
    if (fstat(h->fd, &st) != 0) return DosErrorFromErrno(errno, true);
    stamp.size_bytes = uint32_t(st.st_size);
    struct tm local;
    if (localtime_r(&st.st_mtime, &local) != nullptr && local.tm_year >= 80) {
        stamp.date = uint16_t(((local.tm_year - 80) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday);
        stamp.time = uint16_t((local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2));
    }
    stamp.host_device = uint64_t(st.st_dev);
    stamp.host_inode = uint64_t(st.st_ino);
    stamp.host_modified_ns = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return 0;
}
