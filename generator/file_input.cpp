// Reading numbered files: input read in 128-byte blocks with byte 26 as the end mark, and the
// two readers of the generator, items (the configuration) and lines (the quotes).
#include "console.h"
#include "file_table.h"
#include "platform/pc.h"
#include "support_internal.h"

namespace {

void FillBuffer(OpenFileEntry& entry) {
    InputBuffer& in = entry.input;
    in.buffered_count = 0;
    in.next_index = 0;
    uint16_t count_read = 0;
    uint16_t error = DosReadFile(entry.handle, in.bytes, kBlockBytes, count_read);
    if (error != 0) RaiseError(ConditionNumber(error));
    in.buffered_count = count_read;
}

// The next byte without taking it, or -1 when no byte is left.
int PeekByte(OpenFileEntry& entry) {
    InputBuffer& in = entry.input;
    if (in.next_index >= in.buffered_count) {
        if (in.exhausted) return -1;
        FillBuffer(entry);
        if (in.buffered_count == 0) {
            in.exhausted = true;
            return -1;
        }
    }
    return in.bytes[in.next_index];
}

void SkipByte(OpenFileEntry& entry) { ++entry.input.next_index; }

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

}  // namespace

void OpenInput(OpenFileEntry& entry, const char* asciiz) {
    uint16_t handle = 0;
    uint16_t error = DosOpenFile(asciiz, kDosAccessRead, handle);
    if (error != 0) RaiseError(ConditionNumber(error));
    entry.handle = handle;
    entry.input.exhausted = false;
    uint16_t count_read = 0;
    error = DosReadFile(handle, entry.input.bytes, kBlockBytes, count_read);
    if (error != 0) {
        DosCloseFile(handle);
        RaiseError(ConditionNumber(error));
    }
    entry.input.buffered_count = count_read;
    entry.input.next_index = 0;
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
