// Numbered sequential text files: the table of open files, opening by name and mode, closing,
// and the condition table by which DOS failures become the layer's error numbers. Reading is in
// file_input.cpp, writing in file_output.cpp.
#include "console.h"
#include "file_table.h"
#include "platform/pc.h"
#include "run_rules.h"
#include "support_internal.h"

namespace {

// As many as the backend has file blocks, so that every open input file has one of its own.
OpenFileEntry open_files[kFileBlocks];


}  // namespace

OpenFileEntry* FindEntry(int file_number) {
    for (OpenFileEntry& entry : open_files)
        if (entry.in_use && entry.file_number == file_number) return &entry;
    return nullptr;
}

OpenFileEntry& InputEntry(int file_number) {
    OpenFileEntry* entry = FindEntry(file_number);
    if (entry == nullptr) RaiseError(52);
    if (!entry->is_input) RaiseError(54);
    return *entry;
}

OpenFileEntry& OutputEntry(int file_number) {
    OpenFileEntry* entry = FindEntry(file_number);
    if (entry == nullptr) RaiseError(52);
    if (entry->is_input) RaiseError(54);
    return *entry;
}

void PrepareDosName(TextView name, char (&asciiz)[256]) {
    int32_t length = name.length < 255 ? name.length : 255;
    for (int32_t i = 0; i < length; ++i) {
        uint8_t byte = name[i];
        asciiz[i] = char(byte >= 'a' && byte <= 'z' ? byte - 32 : byte);
    }
    asciiz[length] = 0;
}

// The condition table: DOS error code (int 21h, carry set) to error number.
int ConditionNumber(uint16_t dos_error) {
    switch (dos_error) {
    case 2: case 18: return 53;                      // file not found, no more files
    case 3: return 76;                               // path not found
    case 4: return 67;                               // too many open files
    case 8: return 7;                                // not enough memory
    case 15: case 20: return 68;                     // invalid drive, unknown unit
    case 19: case 32: case 33: return 70;            // write protected, sharing, lock
    case 21: return 71;                              // drive not ready
    case 23: case 25: case 26: case 27: case 29: case 30: return 72;  // media and data errors
    case 28: return 27;                              // printer out of paper
    case 31: return 57;                              // general failure
    case 6: case 11: case 12: case 13: case 22: case 24: return 51;   // invalid handle ... length
    case 7: case 9: case 10: return 241;             // memory blocks, environment
    default: return 75;                              // access denied and everything else
    }
}

void OpenFile(int file_number, TextView name, FileMode mode) {
    char asciiz[256];
    PrepareDosName(name, asciiz);
    if (asciiz[0] == 0 || HasWildcard(asciiz)) RaiseError(64);
    if (FindEntry(file_number) != nullptr) RaiseError(55);
    OpenFileEntry* entry = nullptr;
    for (OpenFileEntry& candidate : open_files)
        if (!candidate.in_use) entry = &candidate;
    if (entry == nullptr) RaiseError(67);

    entry->is_input = mode == FileMode::Input;
    entry->file_number = file_number;
    if (entry->is_input) OpenInput(*entry, asciiz);
    else OpenOutput(*entry, asciiz);
    entry->in_use = true;
}

void CloseFile(int file_number) {
    OpenFileEntry* entry = FindEntry(file_number);
    if (entry == nullptr) return;
    entry->in_use = false;
    uint16_t error = entry->is_input ? CloseInput(*entry) : CloseOutput(*entry);
    if (error != 0) RaiseError(ConditionNumber(error));
}

// An output file still open here was not finished: the run ends on an error, and the file of its
// name keeps what it held before.
void CloseAllFiles() {
    for (OpenFileEntry& entry : open_files) {
        if (!entry.in_use) continue;
        entry.in_use = false;
        if (entry.is_input) CloseInput(entry);
        else AbandonOutput(entry);
    }
}
