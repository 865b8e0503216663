// Failures injected at the DOS services, so that tests can show what a program does when a disk
// fails at any given call, as storage engines test their operating-system layer.
//
// PC_FAULTS, read once at start-up: entries "SERVICE:N=ERROR" separated by ',' or ';'. The N-th
// call (from 1) of the service fails with the DOS error code ERROR (decimal), or, for write with
// ERROR "short", stores only half of its bytes and reports that count, as a full disk does.
// Services: open (AH=3Dh), create (AH=3Ch and 5Ah), read (3Fh), write (40h), close (3Eh),
// rename (56h), delete (41h). "write:3=short,close:1=31" fails the third write short and the
// first close with a general failure. ERROR "pause" makes the call wait for a signal first
// (SIGUSR1 goes on with it), for tests of what a signal or a change of the folders at that
// moment leaves behind; "fsync:N=pause" waits at the N-th close of a written file, just before
// its data goes to the disk. For open, ERROR "replace" fails nothing: the file of the opened
// name with ".new" added is renamed over it just before the open (a file replaced while a
// program is between two reads of it).
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "dos.h"

using namespace host::board;

namespace host::dos {
namespace {

constexpr uint16_t kShort = kInjectedShortWrite;
constexpr uint16_t kPause = 0xFFFE;
constexpr int kServices = int(Service::kCount);
constexpr const char* kServiceNames[kServices] = {"open", "create", "read", "write", "close", "rename", "delete", "fsync"};

struct Fault {
    uint32_t call;   // 0: none
    uint16_t error;  // DOS error code, or kShort
};

struct Faults {
    Fault planned[kServices][4];
    uint32_t calls[kServices];
};

Faults& State() {
    static Faults faults;
    return faults;
}

// The planned error of the service's next call, counting the call.
uint16_t NextCall(Service service) {
    Faults& s = State();
    int i = int(service);
    uint32_t call = ++s.calls[i];
    for (const Fault& fault : s.planned[i])
        if (fault.call == call) return fault.error;
    return 0;
}

bool AddFault(const char* entry, size_t length) {
    const char* colon = static_cast<const char*>(memchr(entry, ':', length));
    const char* equals = static_cast<const char*>(memchr(entry, '=', length));
    if (!colon || !equals || equals < colon) return false;
    int service = -1;
    for (int i = 0; i < kServices; ++i)
        if (strlen(kServiceNames[i]) == size_t(colon - entry) && strncmp(entry, kServiceNames[i], size_t(colon - entry)) == 0)
            service = i;
    char* end = nullptr;
    unsigned long call = strtoul(colon + 1, &end, 10);
    if (service < 0 || end != equals || call == 0) return false;
    std::string value(equals + 1, size_t(entry + length - equals - 1));
    uint16_t error;
    if (value == "short" && service == int(Service::kWrite)) {
        error = kShort;
    } else if (value == "replace" && service == int(Service::kOpen)) {
        error = kInjectedReplace;
    } else if (value == "pause") {
        error = kPause;
    } else if (service == int(Service::kFsync)) {
        return false;
    } else {
        unsigned long code = strtoul(value.c_str(), &end, 10);
        if (value.empty() || *end != 0 || code == 0 || code > 255) return false;
        error = uint16_t(code);
    }
    for (Fault& fault : State().planned[service]) {
        if (fault.call != 0) continue;
        fault = Fault{uint32_t(call), error};
        return true;
    }
    return false;
}

}  // namespace

void LoadFaults(const char* plan) {
    State() = Faults{};
    if (!plan) return;
    const char* p = plan;
    while (*p) {
        size_t length = strcspn(p, ",;");
        if (length > 0 && !AddFault(p, length))
            fprintf(stderr, "PC_FAULTS: ignoring \"%.*s\"\n", int(length), p);
        p += length;
        if (*p) ++p;
    }
}

}  // namespace host::dos

namespace {

// SIGUSR1 goes on with the call; any other signal does what it always does.
void Pause() {
    struct sigaction go_on {}, before {};
    go_on.sa_handler = [](int) {};
    sigemptyset(&go_on.sa_mask);
    sigaction(SIGUSR1, &go_on, &before);
    pause();
    sigaction(SIGUSR1, &before, nullptr);
}

}  // namespace

namespace host::dos {

uint16_t InjectedFault(Service service) {
    uint16_t error = NextCall(service);
    if (error != kPause) return error;
    Pause();
    return 0;
}

void PauseWhenPlanned(Service service) {
    if (NextCall(service) == kPause) Pause();
}

}  // namespace host::dos
