// Non-blocking writes to the caller.
#include "link.h"

#include <errno.h>
#include <poll.h>
#include <time.h>
#include <unistd.h>

namespace host::door {

uint64_t NowMilliseconds() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return uint64_t(now.tv_sec) * 1000 + uint64_t(now.tv_nsec) / 1'000'000;
}

void Link::Send(const std::string& bytes) {
    if (broken_) return;
    if (Idle()) {
        pending_.clear();
        sent_ = 0;
    }
    pending_ += bytes;
    Flush();
}

bool Link::Flush() {
    while (!broken_ && sent_ < pending_.size()) {
        ssize_t n = ::write(fd_, pending_.data() + sent_, pending_.size() - sent_);
        if (n > 0) {
            sent_ += size_t(n);
            bytes_sent_ += uint64_t(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return false;
        broken_ = true;
    }
    if (Idle()) {
        pending_.clear();
        sent_ = 0;
    }
    return Idle();
}

bool Link::DropPending() {
    bool dropped = !Idle();
    pending_.clear();
    sent_ = 0;
    return dropped;
}

void Link::SendWaiting(const std::string& bytes, int milliseconds) {
    Send(bytes);
    uint64_t deadline = NowMilliseconds() + uint64_t(milliseconds);
    while (!broken_ && !Idle()) {
        uint64_t now = NowMilliseconds();
        if (now >= deadline) break;
        pollfd p{fd_, POLLOUT, 0};
        if (::poll(&p, 1, int(deadline - now)) < 0 && errno != EINTR) break;
        if (p.revents & (POLLERR | POLLHUP)) broken_ = true;
        Flush();
    }
}

}  // namespace host::door
