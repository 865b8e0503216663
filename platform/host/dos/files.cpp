// DOS file handles over host files.
//   int 21h AH=3Ch create, 3Dh open, 3Eh close, 3Fh read, 40h write, 42h seek.
// Handles 0-4 are the standard devices, files get 5 up to 19: the twenty entries of a PSP's
// handle table, so the 16th open file fails with error 4 as on DOS. The devices NUL and CON
// can be opened by name in any existing directory, with any extension, as on DOS.
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "dos.h"

namespace host {
namespace {

constexpr int kHandleCount = 20;
constexpr int kFirstFileHandle = 5;

enum class Kind : uint8_t { kFile, kNull, kConsole };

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
};

// The device a name stands for: its last part without extension is NUL or CON.
Kind DeviceNamed(const std::string& last) {
    std::string base = UpperAscii(last.substr(0, last.find('.')));
    if (base == "NUL") return Kind::kNull;
    if (base == "CON") return Kind::kConsole;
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

}  // namespace host

using namespace host;

// The error codes follow DOSBox, the DOS the cross tests run on, except where it does harm: it
// creates files named "*.TXT" (refused here with 3) and lets root write read-only files.
uint16_t DosCreateFile(const char* name, uint16_t attributes, uint16_t& handle) {
    host::BusAccess();
    ResolvedName resolved;
    if (uint16_t error = ResolveName(name, resolved)) return error;
    if (resolved.last.empty()) return kDosErrorFileNotFound;  // "", "X\": no file name
    if (resolved.last_has_wildcard) return kDosErrorPathNotFound;
    if (attributes & (kDosAttrDirectory | kDosAttrVolume)) return kDosErrorAccessDenied;
    if (Kind kind = DeviceNamed(resolved.last); kind != Kind::kFile) return OpenDevice(kind, kDosAccessReadWrite, handle);
    std::string path = HostPathOf(resolved);
    struct stat st;
    if (stat(path.c_str(), &st) == 0 && (S_ISDIR(st.st_mode) || ReadOnly(st))) return kDosErrorAccessDenied;
    uint16_t slot;
    if (uint16_t error = FreeHandle(slot)) return error;
    mode_t mode = (attributes & kDosAttrReadOnly) ? 0444 : 0666;
    int fd = open(path.c_str(), O_CREAT | O_TRUNC | O_RDWR | O_CLOEXEC, mode);
    if (fd < 0) return DosErrorFromErrno(errno, false);
    Table()[slot] = Handle{true, Kind::kFile, fd, true, true, true};
    handle = slot;
    return 0;
}

uint16_t DosOpenFile(const char* name, uint8_t access_mode, uint16_t& handle) {
    host::BusAccess();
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
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return DosErrorFromErrno(errno, true);
    if (S_ISDIR(st.st_mode)) return kDosErrorAccessDenied;
    if (access != kDosAccessRead && ReadOnly(st)) return kDosErrorAccessDenied;
    uint16_t slot;
    if (uint16_t error = FreeHandle(slot)) return error;
    int flags = access == kDosAccessRead ? O_RDONLY : access == kDosAccessWrite ? O_WRONLY : O_RDWR;
    int fd = open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return DosErrorFromErrno(errno, true);
    Table()[slot] = Handle{true, Kind::kFile, fd, access != kDosAccessWrite, access != kDosAccessRead, true};
    handle = slot;
    return 0;
}

uint16_t DosCloseFile(uint16_t handle) {
    host::BusAccess();
    Handle* h = Lookup(handle);
    if (!h) return kDosErrorInvalidHandle;
    if (h->owned) close(h->fd);
    *h = Handle{};
    return 0;
}

uint16_t DosReadFile(uint16_t handle, void* buffer, uint16_t count, uint16_t& count_read) {
    host::BusAccess();
    count_read = 0;
    Handle* h = Lookup(handle);
    if (!h) return kDosErrorInvalidHandle;
    if (!h->readable) return kDosErrorAccessDenied;
    if (h->kind == Kind::kNull) return 0;
    auto* bytes = static_cast<uint8_t*>(buffer);
    while (count_read < count) {
        ssize_t n = read(h->fd, bytes + count_read, count - count_read);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return count_read ? 0 : DosErrorFromErrno(errno, true);
        if (n == 0) break;
        count_read = uint16_t(count_read + n);
    }
    return 0;
}

uint16_t DosWriteFile(uint16_t handle, const void* buffer, uint16_t count, uint16_t& count_written) {
    host::BusAccess();
    count_written = 0;
    Handle* h = Lookup(handle);
    if (!h) return kDosErrorInvalidHandle;
    if (!h->writable) return kDosErrorAccessDenied;
    if (h->kind != Kind::kFile) {  // a count of 0 cuts nothing on a device
        if (h->kind == Kind::kConsole) WriteToConsole(static_cast<const uint8_t*>(buffer), count);
        count_written = count;
        return 0;
    }
    if (count == 0) {
        // DOS cuts the file at the position; on a device it does nothing, so a failing
        // ftruncate (a character device such as /dev/full) is ignored as DOS ignores it.
        off_t position = lseek(h->fd, 0, SEEK_CUR);
        if (position >= 0) (void)!ftruncate(h->fd, position);
        return 0;
    }
    auto* bytes = static_cast<const uint8_t*>(buffer);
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
    host::BusAccess();
    Handle* h = Lookup(handle);
    if (!h) return kDosErrorInvalidHandle;
    if (origin > kDosSeekEnd) return kDosErrorFunction;
    if (h->kind != Kind::kFile) {
        position = 0;
        return 0;
    }
    int whence = origin == kDosSeekSet ? SEEK_SET : origin == kDosSeekCurrent ? SEEK_CUR : SEEK_END;
    // DOS itself would accept a position before the start and fail the next read; the host
    // refuses the move, reported as an invalid function.
    off_t result = lseek(h->fd, offset, whence);
    if (result < 0 && errno == ESPIPE) result = 0;  // a pipe or terminal: always at 0
    if (result < 0) return kDosErrorFunction;
    position = uint32_t(result);
    return 0;
}
