// Numbered sequential text files: input read in 128-byte blocks with byte 26 as the end mark,
// output written at once and never buffered; DOS failures become the layer's error numbers.
#include "console.h"
#include "platform/pc.h"
#include "support_internal.h"

namespace {

constexpr uint16_t kBlockBytes = 128;
constexpr uint8_t kEndMark = 26;

struct OpenFileEntry {
    bool in_use;
    bool is_input;
    int file_number;
    uint16_t handle;
    uint8_t buffer[kBlockBytes];
    uint16_t buffered_count;   // valid bytes in the buffer
    uint16_t next_index;       // the next unread byte
    uint32_t buffer_offset;    // file offset of buffer[0]
    bool exhausted;            // a read of the next block returned nothing
};

OpenFileEntry open_files[4];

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

void FillBuffer(OpenFileEntry& entry) {
    entry.buffer_offset += entry.buffered_count;
    entry.buffered_count = 0;
    entry.next_index = 0;
    uint16_t count_read = 0;
    uint16_t error = DosReadFile(entry.handle, entry.buffer, kBlockBytes, count_read);
    if (error != 0) RaiseError(ConditionNumber(error));
    entry.buffered_count = count_read;
}

// The next byte without taking it, or -1 when no byte is left.
int PeekByte(OpenFileEntry& entry) {
    if (entry.next_index >= entry.buffered_count) {
        if (entry.exhausted) return -1;
        FillBuffer(entry);
        if (entry.buffered_count == 0) {
            entry.exhausted = true;
            return -1;
        }
    }
    return entry.buffer[entry.next_index];
}

void SkipByte(OpenFileEntry& entry) { ++entry.next_index; }

// Gathers a text in 256-byte pieces, so that an item of any length needs only its own memory.
class TextGatherer {
public:
    void Add(uint8_t byte) {
        if (count_ == sizeof(piece_)) Flush();
        piece_[count_++] = char(byte);
    }
    Text Finish() {
        Flush();
        return static_cast<Text&&>(text_);
    }

private:
    void Flush() {
        text_.Append(piece_, count_);
        count_ = 0;
    }
    Text text_;
    char piece_[256];
    int32_t count_ = 0;
};

bool HasWildcard(const char* asciiz) {
    for (; *asciiz != 0; ++asciiz)
        if (*asciiz == '*' || *asciiz == '?') return true;
    return false;
}

void WriteBytes(OpenFileEntry& entry, const char* bytes, int32_t length) {
    if (length <= 0) return;
    uint16_t count_written = 0;
    uint16_t error = DosWriteFile(entry.handle, bytes, uint16_t(length), count_written);
    if (error != 0) RaiseError(ConditionNumber(error));
    if (count_written < length) RaiseError(61);
}

void CloseEntry(OpenFileEntry& entry, bool report_errors) {
    entry.in_use = false;
    uint16_t error = 0;
    if (!entry.is_input) {
        // A write of no bytes sets the length to the position: the file ends where writing did.
        uint16_t count_written = 0;
        error = DosWriteFile(entry.handle, entry.buffer, 0, count_written);
    }
    uint16_t close_error = DosCloseFile(entry.handle);
    if (error == 0) error = close_error;
    if (report_errors && error != 0) RaiseError(ConditionNumber(error));
}

}  // namespace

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

    uint16_t handle = 0;
    if (mode == FileMode::Input) {
        uint16_t error = DosOpenFile(asciiz, kDosAccessRead, handle);
        if (error != 0) RaiseError(ConditionNumber(error));
    } else {
        uint16_t error = DosOpenFile(asciiz, kDosAccessWrite, handle);
        if (error == 2) error = DosCreateFile(asciiz, 0, handle);
        if (error != 0) RaiseError(ConditionNumber(error));
        // Emptied in place: an existing file keeps its directory entry and attributes.
        uint16_t count_written = 0;
        error = DosWriteFile(handle, entry->buffer, 0, count_written);
        if (error != 0) {
            DosCloseFile(handle);
            RaiseError(ConditionNumber(error));
        }
    }
    entry->is_input = mode == FileMode::Input;
    entry->file_number = file_number;
    entry->handle = handle;
    entry->buffered_count = 0;
    entry->next_index = 0;
    entry->buffer_offset = 0;
    entry->exhausted = false;
    if (entry->is_input) {
        uint16_t count_read = 0;
        uint16_t error = DosReadFile(handle, entry->buffer, kBlockBytes, count_read);
        if (error != 0) {
            DosCloseFile(handle);
            RaiseError(ConditionNumber(error));
        }
        entry->buffered_count = count_read;
    }
    entry->in_use = true;
}

bool AtEndOfFile(int file_number) {
    int byte = PeekByte(InputEntry(file_number));
    return byte < 0 || byte == kEndMark;
}

Text ReadItem(int file_number) {
    OpenFileEntry& entry = InputEntry(file_number);
    while (PeekByte(entry) == ' ') SkipByte(entry);
    int byte = PeekByte(entry);
    if (byte < 0 || byte == kEndMark) RaiseError(62);
    TextGatherer item;
    if (byte == '"') {
        // Quoted: everything up to the closing quote, line ends, commas and byte 26 included.
        SkipByte(entry);
        while ((byte = PeekByte(entry)) >= 0 && byte != '"') {
            item.Add(uint8_t(byte));
            SkipByte(entry);
        }
        if (byte == '"') SkipByte(entry);
        while ((byte = PeekByte(entry)) == ' ' || byte == 9 || byte == 10) SkipByte(entry);
        if (byte == ',') {
            SkipByte(entry);
        } else if (byte == 13) {
            SkipByte(entry);
            if (PeekByte(entry) == 10) SkipByte(entry);
        }
        return item.Finish();
    }
    while ((byte = PeekByte(entry)) >= 0 && byte != ',' && byte != 13 && byte != kEndMark) {
        if (byte != 9 && byte != 10) item.Add(uint8_t(byte));
        SkipByte(entry);
    }
    if (byte == ',') {
        SkipByte(entry);
    } else if (byte == 13) {
        SkipByte(entry);
        if (PeekByte(entry) == 10) SkipByte(entry);
    }
    return item.Finish();
}

Text ReadLine(int file_number) {
    OpenFileEntry& entry = InputEntry(file_number);
    int byte = PeekByte(entry);
    if (byte < 0 || byte == kEndMark) RaiseError(62);
    TextGatherer line;
    while ((byte = PeekByte(entry)) >= 0 && byte != 13 && byte != kEndMark) {
        line.Add(uint8_t(byte));
        SkipByte(entry);
    }
    if (byte == 13) {
        SkipByte(entry);
        if (PeekByte(entry) == 10) SkipByte(entry);
    }
    return line.Finish();
}

void WriteFileText(int file_number, TextView text) {
    WriteBytes(OutputEntry(file_number), text.data, text.length);
}

void EndFileLine(int file_number) { WriteBytes(OutputEntry(file_number), "\r\n", 2); }

void CloseFile(int file_number) {
    OpenFileEntry* entry = FindEntry(file_number);
    if (entry != nullptr) CloseEntry(*entry, true);
}

void CloseAllFiles() {
    for (OpenFileEntry& entry : open_files)
        if (entry.in_use) CloseEntry(entry, false);
}
