// Writes to the temporary file held in memory on reserved room, and written in one piece.
#include "held_writes.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace host::dos {
namespace {

constexpr off_t kPage = 4096;
// At most this much is held: a large file goes out in pieces of this size, memory stays flat.
constexpr size_t kMostHeld = 64 * 1024;
constexpr off_t kMostReserved = 1024 * 1024;

off_t RoundUpToPage(off_t n) { return (n + kPage - 1) / kPage * kPage; }

// The largest file the process may write (RLIMIT_FSIZE), or -1 for none.
off_t FileSizeLimit() {
    struct rlimit limit;
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return -1;
    return off_t(limit.rlim_cur);
}

bool WriteAll(int fd, const uint8_t* bytes, size_t count) {
    size_t done = 0;
    while (done < count) {
        ssize_t n = write(fd, bytes + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

}  // namespace

void HeldWrites::Start() {
    *this = HeldWrites{};
    holding_ = true;
}

// Room up to end, reserved a page or more at a time (as much again as the last reservation, up
// to kMostReserved more) so that a small file takes one call; the file size stays as it is. Not
// past the size limit, which the reservation itself does not check.
bool HeldWrites::Reserve(int fd, off_t end) {
    off_t limit = FileSizeLimit();
    if (limit >= 0 && end > limit) return false;
    off_t step = std::clamp(reserved_end_, kPage, kMostReserved);
    off_t wanted = RoundUpToPage(std::max(end, reserved_end_ + step));
    if (limit >= 0) wanted = std::min(wanted, limit);
    if (fallocate(fd, FALLOC_FL_KEEP_SIZE, reserved_end_, wanted - reserved_end_) != 0) return false;
    reserved_end_ = wanted;
    return true;
}

bool HeldWrites::Hold(int fd, const uint8_t* bytes, uint16_t count) {
    if (!holding_) return false;
    off_t end = start_ + off_t(bytes_.size()) + count;
    if (end > reserved_end_ && !Reserve(fd, end)) {
        // What was held lies on reserved room; the write itself now meets the disk as it is.
        Stop(fd);
        return false;
    }
    if (bytes_.size() + count > kMostHeld) Flush(fd);  // on the room reserved for it
    bytes_.insert(bytes_.end(), bytes, bytes + count);
    return true;
}

void HeldWrites::Flush(int fd) {
    if (bytes_.empty()) return;
    if (!WriteAll(fd, bytes_.data(), bytes_.size())) lost_ = true;
    start_ += off_t(bytes_.size());
    bytes_.clear();
}

void HeldWrites::Stop(int fd) {
    Flush(fd);
    holding_ = false;
}

bool HeldWrites::Finish(int fd) {
    Stop(fd);
    if (reserved_end_ > 0) {
        // The reserved pages past the end would stay with the file: cutting it at its own size
        // gives them back. A file that holds no block beyond its last page has none to give.
        struct stat st;
        if (fstat(fd, &st) == 0 && st.st_size < reserved_end_ &&
            off_t(st.st_blocks) * 512 > RoundUpToPage(st.st_size))
            (void)!ftruncate(fd, st.st_size);
        reserved_end_ = 0;
    }
    bool kept = !lost_;
    lost_ = false;
    return kept;
}

}  // namespace host::dos
