// The registry of files to remove on SIGINT, SIGTERM and SIGHUP.
#include "host_common/pending_removal.h"

#include <limits.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <atomic>
#include <mutex>

namespace host_common {
namespace {

// Few replacements are under way at once: the capture's GIF and one frame, a tool's output.
constexpr int kSlots = 8;

// The paths lie apart from the flags, so that a look at the flags (at every exit) touches one
// page of memory, not one per slot.
struct Slot {
    volatile sig_atomic_t used;
    pid_t owner;  // a forked child that exits leaves its parent's files alone
};
Slot slots[kSlots];
char slot_paths[kSlots][PATH_MAX];

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
std::atomic<bool> handlers_installed{false};
std::mutex slots_taken;

void OnEndingSignal(int signal_number) {
    RemovePendingFiles();
    // Ends the process as the signal would have: the default action, delivered on return.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigaction(signal_number, &fallback, nullptr);
    raise(signal_number);
}

void InstallHandlers() {
    if (handlers_installed.exchange(true)) return;
    // A replacement not finished when the process exits never will be.
    atexit(RemovePendingFiles);
    for (int signal_number : kSignals) {
        struct sigaction current {};
        if (sigaction(signal_number, nullptr, &current) != 0) continue;
        if (current.sa_handler != SIG_DFL || (current.sa_flags & SA_SIGINFO) != 0) continue;
        struct sigaction ours {};
        ours.sa_handler = OnEndingSignal;
        sigemptyset(&ours.sa_mask);
        for (int other : kSignals) sigaddset(&ours.sa_mask, other);
        sigaction(signal_number, &ours, nullptr);
    }
}

}  // namespace

int AddPendingRemoval(const char* path) {
    InstallHandlers();
    if (strlen(path) >= PATH_MAX) return -1;
    std::lock_guard<std::mutex> lock(slots_taken);
    for (int i = 0; i < kSlots; ++i) {
        if (slots[i].used) continue;
        strcpy(slot_paths[i], path);
        slots[i].owner = getpid();
        // The path is complete before a handler can see the slot as used.
        std::atomic_signal_fence(std::memory_order_seq_cst);
        slots[i].used = 1;
        return i;
    }
    return -1;
}

void DropPendingRemoval(int slot) {
    if (slot >= 0 && slot < kSlots) slots[slot].used = 0;
}

void RemovePendingFiles() {
    pid_t self = 0;  // asked only when a slot is used
    for (int i = 0; i < kSlots; ++i) {
        if (!slots[i].used) continue;
        if (self == 0) self = getpid();
        if (slots[i].owner == self) {
            unlink(slot_paths[i]);
            slots[i].used = 0;
        }
    }
}

}  // namespace host_common
