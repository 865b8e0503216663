// Writing numbered files: output written at once and never buffered; each WriteFileText and
// EndFileLine is one write to DOS, and a short write is a full disk (61). The bytes go to a
// temporary file in the same directory, which takes the file's name when it is closed.
#include "console.h"
#include "file_table.h"
#include "platform/pc.h"
#include "support_internal.h"

namespace {

constexpr uint16_t kDeviceBit = 0x80;  // AH=44h AL=00h: a character device, not a file

void WriteBytes(OpenFileEntry& entry, const char* bytes, int32_t length) {
    if (length <= 0) return;
    uint16_t count_written = 0;
    uint16_t error = DosWriteFile(entry.handle, bytes, uint16_t(length), count_written);
    if (error != 0) RaiseError(ConditionNumber(error));
    if (count_written < length) RaiseError(61);
}

// A path in the directory of a name: its drive and directories with the final backslash, then
// the given last part (empty for what AH=5Ah wants). "" and "C:", the current directory of a
// drive, become ".\" and "C:.\". Returns the length of the directory part.
using TemporaryPath = char[256 + 2 + 14];
int32_t PathBeside(const char* name, const char* last, TemporaryPath& path) {
    int32_t end = 0;
    for (int32_t i = 0; name[i] != 0; ++i)
        if (name[i] == '\\' || name[i] == '/' || name[i] == ':') end = i + 1;
    CopyNearBytes(path, name, size_t(end));
    if (end == 0 || name[end - 1] == ':') {
        path[end++] = '.';
        path[end++] = '\\';
    }
    for (int i = 0; i < 13; ++i) path[end + i] = last[i];
    path[end + 13] = 0;
    return end;
}

void TemporaryName(const OutputState& out, TemporaryPath& path) { PathBeside(out.name, out.unique, path); }

// A free name in the directory of a name, as AH=5Ah finds one: the file it makes is removed
// again at once, so only the name is taken.
uint16_t FreeNameBeside(const char* name, TemporaryPath& path) {
    const char none[13] = {};
    PathBeside(name, none, path);
    uint16_t handle = 0;
    if (uint16_t error = DosCreateUniqueFile(path, 0, handle)) return error;
    DosCloseFile(handle);
    return DosDeleteFile(path);
}

// The temporary file takes the name. The host replaces a file of that name in one step. DOS
// renames only onto a free name: the old file moves aside to a free name first and is deleted
// only once the new one has the name, so that no failure loses it; between the two renames no
// file has the name.
uint16_t GiveName(const OutputState& out) {
    TemporaryPath temporary;
    TemporaryName(out, temporary);
    uint16_t error = DosRenameFile(temporary, out.name);
    if (error != 5) return error;
    uint16_t attributes = 0;
    if (DosGetFileAttributes(out.name, attributes) != 0 ||
        (attributes & (kDosAttrReadOnly | kDosAttrDirectory)) != 0)
        return error;
    TemporaryPath aside;
    if (uint16_t aside_error = FreeNameBeside(out.name, aside)) return aside_error;
    if (uint16_t aside_error = DosRenameFile(out.name, aside)) return aside_error;
    error = DosRenameFile(temporary, out.name);
    if (error != 0) {
        DosRenameFile(aside, out.name);
        return error;
    }
    DosDeleteFile(aside);
    return 0;
}

void DeleteTemporary(const OutputState& out) {
    TemporaryPath temporary;
    TemporaryName(out, temporary);
    DosDeleteFile(temporary);
}

}  // namespace

void OpenOutput(OpenFileEntry& entry, const char* asciiz) {
    OutputState& out = entry.output;
    uint16_t handle = 0;
    // Opening the file that has the name says whether it may be written at all (read-only,
    // a directory) and whether it is a device; a file is not written through this handle.
    uint16_t error = DosOpenFile(asciiz, kDosAccessWrite, handle);
    if (error == 0) {
        uint16_t information = 0;
        if (DosGetDeviceInformation(handle, information) == 0 && (information & kDeviceBit) != 0) {
            out.in_place = true;
            entry.handle = handle;
            return;
        }
        DosCloseFile(handle);
    } else if (error != 2) {
        RaiseError(ConditionNumber(error));
    }
    out.in_place = false;
    int32_t length = 0;
    while (asciiz[length] != 0) ++length;
    CopyNearBytes(out.name, asciiz, size_t(length) + 1);
    TemporaryPath temporary;
    const char none[13] = {};
    int32_t directory_length = PathBeside(asciiz, none, temporary);
    error = DosCreateUniqueFile(temporary, 0, handle);
    if (error != 0) RaiseError(ConditionNumber(error));
    CopyNearBytes(out.unique, temporary + directory_length, sizeof out.unique);
    out.unique[12] = 0;
    entry.handle = handle;
}

uint16_t CloseOutput(OpenFileEntry& entry) {
    OutputState& out = entry.output;
    uint16_t error = DosCloseFile(entry.handle);
    if (out.in_place) return error;
    if (error == 0) error = GiveName(out);
    if (error != 0) DeleteTemporary(out);
    return error;
}

void AbandonOutput(OpenFileEntry& entry) {
    DosCloseFile(entry.handle);
    if (!entry.output.in_place) DeleteTemporary(entry.output);
}

void WriteFileText(int file_number, TextView text) {
    WriteBytes(OutputEntry(file_number), text.data, text.length);
}

void EndFileLine(int file_number) { WriteBytes(OutputEntry(file_number), "\r\n", 2); }
