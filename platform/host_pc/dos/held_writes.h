// The bytes a program writes to its temporary file, kept in memory and written to the host file
// in one piece, on space reserved for them beforehand (held_writes.cpp).
#pragma once

#include <stdint.h>
#include <sys/types.h>

#include <vector>

namespace host::dos {

// A program writes its temporary file in many small pieces (a line, a colour code), which the
// host would pass on one system call each. They are held instead, as long as the file system
// has reserved room for them (fallocate) and the file size limit leaves it: a write that is
// held is one that the host file would have taken whole, so the program sees every count as it
// would have. Where that cannot be known (no reservation, the limit reached), what is held goes
// out and the write, and every later one, goes to the file as it comes, failing where and as it
// fails. Only the temporary file is held: nothing of it is seen before its rename.
class HeldWrites {
public:
    // Starts holding the writes to a new empty file, at position 0.
    void Start();
    bool holding() const { return holding_; }
    // Holds the bytes when room for them is reserved; false when they are to be written now
    // (what was held is then written first, and nothing is held from then on).
    bool Hold(int fd, const uint8_t* bytes, uint16_t count);
    // Writes what is held, at the file's position, which nothing else has moved, and holds
    // nothing more: before the file is read, moved in or cut, and before a rename.
    void Stop(int fd);
    // Stops and gives back the room reserved beyond the file's end, before the file's close;
    // false when the host refused held bytes, which the reservation should never let happen.
    bool Finish(int fd);

private:
    bool Reserve(int fd, off_t end);
    void Flush(int fd);

    bool holding_ = false;
    std::vector<uint8_t> bytes_;
    off_t start_ = 0;         // the file position of bytes_[0]
    off_t reserved_end_ = 0;  // the reservation reaches up to here
    bool lost_ = false;       // held bytes that the host refused
};

}  // namespace host::dos
