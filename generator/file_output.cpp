// Writing numbered files: output written at once and never buffered; each WriteFileText and
// EndFileLine is one write to DOS, and a short write is a full disk (61).
#include "console.h"
#include "file_table.h"
#include "platform/pc.h"
#include "support_internal.h"

namespace {

void WriteBytes(OpenFileEntry& entry, const char* bytes, int32_t length) {
    if (length <= 0) return;
    uint16_t count_written = 0;
    uint16_t error = DosWriteFile(entry.handle, bytes, uint16_t(length), count_written);
    if (error != 0) RaiseError(ConditionNumber(error));
    if (count_written < length) RaiseError(61);
}

// A write of no bytes sets the length to the position.
uint16_t CutAtPosition(uint16_t handle) {
    uint16_t count_written = 0;
    return DosWriteFile(handle, "", 0, count_written);
}

}  // namespace

void OpenOutput(OpenFileEntry& entry, const char* asciiz) {
    uint16_t handle = 0;
    uint16_t error = DosOpenFile(asciiz, kDosAccessWrite, handle);
    if (error == 2) error = DosCreateFile(asciiz, 0, handle);
    if (error != 0) RaiseError(ConditionNumber(error));
    // Emptied in place: an existing file keeps its directory entry and attributes.
    error = CutAtPosition(handle);
    if (error != 0) {
        DosCloseFile(handle);
        RaiseError(ConditionNumber(error));
    }
    entry.handle = handle;
}

uint16_t CloseOutput(OpenFileEntry& entry) {
    // The file ends where writing did.
    uint16_t error = CutAtPosition(entry.handle);
    uint16_t close_error = DosCloseFile(entry.handle);
    return error != 0 ? error : close_error;
}

void WriteFileText(int file_number, TextView text) {
    WriteBytes(OutputEntry(file_number), text.data, text.length);
}

void EndFileLine(int file_number) { WriteBytes(OutputEntry(file_number), "\r\n", 2); }
