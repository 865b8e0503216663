// The connection to the caller as the door writes to it: without blocking, the bytes a write
// did not take kept for the next try, so that the door can tell whether the link has taken the
// last frame before it makes the next one.
#pragma once

#include <stdint.h>

#include <string>

namespace host::door {

class Link {
public:
    explicit Link(int fd) : fd_(fd) {}
    // Queues bytes behind what is still pending and sends as much as the link takes now.
    void Send(const std::string& bytes);
    // Sends more of what is pending; true when nothing is left.
    bool Flush();
    bool Idle() const { return pending_.size() == sent_; }
    // The link is gone (EPIPE, EIO and the like): nothing more is sent.
    bool Broken() const { return broken_; }
    void MarkBroken() { broken_ = true; }
    // Drops what is pending (a frame cut short), and reports whether anything was dropped.
    bool DropPending();
    // Sends bytes, waiting up to milliseconds for the link to take them all.
    void SendWaiting(const std::string& bytes, int milliseconds);
    uint64_t BytesSent() const { return bytes_sent_; }

private:
    int fd_;
    std::string pending_;
    size_t sent_ = 0;
    bool broken_ = false;
    uint64_t bytes_sent_ = 0;
};

// The monotonic clock in milliseconds.
uint64_t NowMilliseconds();

}  // namespace host::door
