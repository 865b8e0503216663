// Reading numbered files: input read in large blocks with byte 26 as the end mark, and the two
// readers of the generator, items (the configuration, byte by byte) and lines (the quotes,
// found by scanning whole blocks for CR and byte 26). Lines can also be skipped: counted and
// checked as ReadLine would check them, without building a text.
#include "console.h"
#include "file_table.h"
#include "platform/pc.h"
#include "support_internal.h"

namespace {

constexpr int32_t kPieceBytes = 256;  // texts are gathered in pieces of this size

// Whether each of the backend's file blocks is taken by an open input file.
bool block_taken[kFileBlocks];

void FillBuffer(OpenFileEntry& entry) {
    InputBuffer& in = entry.input;
    in.block_offset += in.buffered_count;
    in.buffered_count = 0;
    in.next_index = 0;
    uint16_t count_read = 0;
    uint16_t error = FileBlockRead(in.block, entry.handle, in.capacity, count_read);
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
    return FileBlockByte(in.block, in.next_index);
}

void SkipByte(OpenFileEntry& entry) { ++entry.input.next_index; }

bool AtEnd(OpenFileEntry& entry) {
    int byte = PeekByte(entry);
    return byte < 0 || byte == kEndMark;
}

// Gathers a text in 256-byte pieces, so that an item of any length needs only its own memory.
class TextGatherer {
public:
    void Add(uint8_t byte) {
        if (count_ == kPieceBytes) Flush();
        piece_[count_++] = char(byte);
    }
    // The buffered bytes[from, from + count).
    void Add(const InputBuffer& in, uint16_t from, uint16_t count) {
        while (count > 0) {
            if (count_ == kPieceBytes) Flush();
            uint16_t taken = count < kPieceBytes - count_ ? count : uint16_t(kPieceBytes - count_);
            FileBlockToNear(piece_ + count_, in.block, from, taken);
            count_ += taken;
            from = uint16_t(from + taken);
            count = uint16_t(count - taken);
        }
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
    char piece_[kPieceBytes];
    int32_t count_ = 0;
};

// Takes the next line (there is one) and hands its bytes to line, when there is one, in the
// pieces the blocks cut it into: up to the first CR (taken, and one LF right after it), up to a
// byte 26 (not taken) or up to the end of the file. Returns the line's length; once it is past
// longest, nothing more is read (an endless device or a huge line), and what was is returned.
int32_t TakeLine(OpenFileEntry& entry, TextGatherer* line, int32_t longest) {
    InputBuffer& in = entry.input;
    int32_t length = 0;
    for (;;) {
        // Its CR, in the same search as the counting pass; byte 26 only where no CR came first.
        LineEnds cr = FileBlockLineEnds(in.block, in.next_index, in.buffered_count, 1, 0xFFFF);
        uint16_t end = in.buffered_count;
        bool at_mark = false;
        if (cr.found != 0) {
            end = uint16_t(cr.next - 1);
        } else {
            end = FileBlockFind(in.block, kEndMark, in.next_index, in.buffered_count);
            at_mark = end < in.buffered_count;
        }
        if (line != nullptr) line->Add(in, in.next_index, uint16_t(end - in.next_index));
        length += end - in.next_index;
        in.next_index = end;
        if (cr.found != 0) {
            SkipByte(entry);
            if (PeekByte(entry) == 10) SkipByte(entry);
            return length;
        }
        if (at_mark || length > longest || PeekByte(entry) < 0) return length;
    }
}

// What ends an item, when byte is next: one comma, or one 13 with one 10 right after it; any
// other byte stays for the next read.
void SkipItemEnd(OpenFileEntry& entry, int byte) {
    if (byte == ',') {
        SkipByte(entry);
    } else if (byte == 13) {
        SkipByte(entry);
        if (PeekByte(entry) == 10) SkipByte(entry);
    }
}

// What the gatherer could build in text memory as it stands, worked out again after a change.
GatherLimit LineLimit() {
    static GatherLimit limit;
    static uint32_t worked_out_at = 0;
    static bool known = false;
    if (!known || worked_out_at != TextMemoryChanges()) {
        limit = LongestGatherableText(kPieceBytes, kMaximumTextLength);
        worked_out_at = TextMemoryChanges();
        known = true;
    }
    return limit;
}

}  // namespace

void OpenInput(OpenFileEntry& entry, const char* asciiz) {
    uint16_t handle = 0;
    uint16_t error = DosOpenFile(asciiz, kDosAccessRead, handle);
    if (error != 0) RaiseError(ConditionNumber(error));
    entry.handle = handle;
    InputBuffer& in = entry.input;
    // The large block when it is free, else the first free small one.
    uint8_t block = 0;
    while (block_taken[block]) ++block;
    block_taken[block] = true;
    in.block = block;
    uint16_t size = FileBlockBytes(block);
    in.capacity = size < 0xFF80 ? size : 0xFF80;
    in.exhausted = false;
    in.block_offset = 0;
    in.buffered_count = 0;
    uint16_t count_read = 0;
    error = FileBlockRead(block, handle, in.capacity, count_read);
    if (error != 0) {
        CloseInput(entry);
        RaiseError(ConditionNumber(error));
    }
    in.buffered_count = count_read;
    in.next_index = 0;
}

uint16_t CloseInput(OpenFileEntry& entry) {
    block_taken[entry.input.block] = false;
    return DosCloseFile(entry.handle);
}

bool AtEndOfFile(int file_number) { return AtEnd(InputEntry(file_number)); }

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
        SkipItemEnd(entry, byte);
        return item.Finish();
    }
    while ((byte = PeekByte(entry)) >= 0 && byte != ',' && byte != 13 && byte != kEndMark) {
        if (byte != 9 && byte != 10) item.Add(uint8_t(byte));
        SkipByte(entry);
    }
    SkipItemEnd(entry, byte);
    return item.Finish();
}

Text ReadLine(int file_number) {
    OpenFileEntry& entry = InputEntry(file_number);
    if (AtEnd(entry)) RaiseError(62);
    TextGatherer line;
    // The gatherer raises 15 (or 14) on the way; past the limit nothing more is read.
    if (TakeLine(entry, &line, kMaximumTextLength) > kMaximumTextLength) RaiseError(15);
    return line.Finish();
}

int32_t SkipLines(int file_number, int32_t count, int32_t& longest_length) {
    OpenFileEntry& entry = InputEntry(file_number);
    InputBuffer& in = entry.input;
    // The errors ReadLine's gatherer would meet: 15 past the text limit, 14 when text memory
    // could not hold the line. Nothing is allocated on the way, so the limit stays.
    GatherLimit limit = LineLimit();
    auto check = [&](int32_t length) {
        if (length > limit.longest) RaiseError(limit.reaches_maximum && length > kMaximumTextLength ? 15 : 14);
        if (length > longest_length) longest_length = length;
    };
    // A run of the search counts the LF after a CR with the next line, so it may be one longer
    // than its line; it is never shorter. So lines of runs up to the limit all fit, and a line
    // whose run is longer is taken here, byte by byte of the rules.
    uint16_t longest_run = limit.longest < 0 ? 0 : limit.longest < 0xFFFF ? uint16_t(limit.longest) : 0xFFFF;
    int32_t skipped = 0;
    while (skipped < count) {
        if (in.next_index < in.buffered_count) {
            // The lines that end inside the buffer, found in one search.
            int32_t left = count - skipped;
            uint16_t wanted = left < 0xFFFF ? uint16_t(left) : 0xFFFF;
            LineEnds ends = FileBlockLineEnds(in.block, in.next_index, in.buffered_count, wanted, longest_run);
            if (ends.found > 0) {
                skipped += ends.found;
                if (ends.longest_run > longest_length) longest_length = ends.longest_run;
                in.next_index = ends.next;
                if (PeekByte(entry) == 10) SkipByte(entry);  // the last CR's LF, maybe in the next block
                continue;
            }
        }
        if (AtEnd(entry)) break;
        // A line that goes on in the next block, ends at byte 26 or the end of the file, or may
        // be too long.
        check(TakeLine(entry, nullptr, limit.longest));
        ++skipped;
    }
    return skipped;
}

int32_t LongestLineThatFits() { return LineLimit().longest; }

uint32_t InputPosition(int file_number) {
    const InputBuffer& in = InputEntry(file_number).input;
    return in.block_offset + in.next_index;
}

void SetInputPosition(int file_number, uint32_t position) {
    OpenFileEntry& entry = InputEntry(file_number);
    InputBuffer& in = entry.input;
    // Blocks start at whole multiples of the block size, wherever reading starts.
    uint32_t block_start = position - position % in.capacity;
    if (block_start == in.block_offset && position - block_start <= in.buffered_count) {
        in.next_index = uint16_t(position - block_start);  // in the block already read
        return;
    }
    uint32_t reached = 0;
    uint16_t error = DosSeekFile(entry.handle, kDosSeekSet, int32_t(block_start), reached);
    if (error != 0) RaiseError(ConditionNumber(error));
    in.block_offset = block_start;
    in.buffered_count = 0;
    in.exhausted = false;
    FillBuffer(entry);
    uint32_t inside = position - block_start;
    in.next_index = uint16_t(inside < in.buffered_count ? inside : in.buffered_count);
}

InputStamp InputFileStamp(int file_number) {
    DosFileStamp stamp;
    if (DosGetFileStamp(InputEntry(file_number).handle, stamp) != 0) return InputStamp{};
    return InputStamp{true, stamp.size_bytes, stamp.date, stamp.time,
                      stamp.host_device, stamp.host_inode, stamp.host_modified_ns};
}

bool SameInputFile(const InputStamp& a, const InputStamp& b) {
    return a.known && b.known && a.size_bytes == b.size_bytes && a.date == b.date && a.time == b.time &&
           a.device == b.device && a.inode == b.inode && a.modified_ns == b.modified_ns;
}
