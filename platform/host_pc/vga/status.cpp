// The retrace clock and input status register 1, the port a program watches to pace itself.
//
//   3DAh (R)  input status 1: bit 0 display disabled (blanking), bit 3 vertical retrace.
//
// Timing: mode 13h scans 449 lines 70.086 times a second; retrace n (n >= 1, counted from the
// last mode 13h set) begins at n / 70.086 s, and for the 49 blank lines after it (1.56 ms) the
// port reads 09h. The rest of the time the beam draws and the port reads 00h; the short
// horizontal blanks inside the picture are not shown in bit 0.
//
// A program waiting for a retrace reads the port over and over. Spinning like that would burn a
// host core and, in a capture run where time is virtual, never get anywhere. So a read that
// repeats the previous one - no other access of the program on the bus since (far memory, a
// port, a BIOS or DOS call: machine/bus.cpp), and the value it would return the same as last
// time - is taken as a wait: the clock goes on to the next change (the next retrace begins, or
// the blank ends). In real time the process sleeps until then; in virtual time the clock simply
// jumps. Every read also costs 1 us, as an ISA bus read does, so that any pattern of reads
// moves virtual time forward. The clock is started real or virtual (ResetClock) by the machine,
// which chooses the session.
//
// With the usual wait (read until bit 0 is 0, then until bit 3 is 1) that gives, per call:
//   during the picture: 00h (loop 1 ends), 00h again = wait -> sleep to retrace n -> 09h;
//   during a blank:     09h, 09h again = wait -> sleep to its end -> 00h, then as above.
// So each call returns at exactly one retrace, and two calls in a row at two successive ones.
//
// The picture a sink shows at retrace n is the frame buffer and DAC when the wait began:
// it is handed over before the sleep, while the program stands still.
#include <time.h>

#include "vga.h"

using namespace host::board;

namespace host::vga {
namespace {

constexpr uint64_t kBlankNs = uint64_t(49) * 1'000'000'000'000 / (kRetraceHz_x1000 * 449);
constexpr uint64_t kBusReadNs = 1'000;

struct RetraceClock {
    Clock kind = Clock::kReal;
    FrameSink* sink = nullptr;
    uint64_t virtual_ns = 0;
    bool origin_set = false;
    timespec origin{};
    uint64_t mode_start_ns = 0;  // when mode 13h was last set: retrace 0
    uint64_t retraces_told = 0;  // retraces the sink has heard of
    bool read_before = false;
    uint64_t access_after_read = 0;  // the bus's count when the last status read was answered
    uint8_t value_at_read = 0;
};

RetraceClock& State() {
    static RetraceClock clock;
    return clock;
}

bool IsVirtual() { return State().kind == Clock::kVirtual; }

uint64_t RealNs() {
    RetraceClock& clock = State();
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    if (!clock.origin_set) {
        clock.origin = now;
        clock.origin_set = true;
    }
    return uint64_t(now.tv_sec - clock.origin.tv_sec) * 1'000'000'000 + uint64_t(now.tv_nsec) -
           uint64_t(clock.origin.tv_nsec);
}

// The last retrace begun at time t (0 before the first).
uint64_t RetraceAt(uint64_t t) {
    uint64_t start = State().mode_start_ns;
    if (t < start) return 0;
    return uint64_t((unsigned __int128)(t - start) * kRetraceHz_x1000 / 1'000'000'000'000);
}

void SleepUntil(uint64_t t) {
    RetraceClock& clock = State();
    if (IsVirtual()) {
        if (clock.virtual_ns < t) clock.virtual_ns = t;
        return;
    }
    RealNs();  // sets the origin if need be
    uint64_t seconds = t / 1'000'000'000, nanoseconds = t % 1'000'000'000;
    timespec until{clock.origin.tv_sec + time_t(seconds), clock.origin.tv_nsec + long(nanoseconds)};
    if (until.tv_nsec >= 1'000'000'000) {
        until.tv_nsec -= 1'000'000'000;
        ++until.tv_sec;
    }
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) != 0) {
    }
}

bool InBlank(uint64_t t) {
    uint64_t n = RetraceAt(t);
    return n >= 1 && t < RetraceStartNs(n) + kBlankNs;
}

void Tell(uint64_t last) {
    RetraceClock& clock = State();
    if (last <= clock.retraces_told) return;
    uint64_t first = clock.retraces_told + 1;
    clock.retraces_told = last;
    if (clock.sink != nullptr) clock.sink->Retraces(first, last);
}

}  // namespace

uint64_t NowNs() { return IsVirtual() ? State().virtual_ns : RealNs(); }

// Rounded up, so that RetraceAt(RetraceStartNs(n)) is n.
uint64_t RetraceStartNs(uint64_t n) {
    return State().mode_start_ns +
           uint64_t(((unsigned __int128)n * 1'000'000'000'000 + kRetraceHz_x1000 - 1) /
                    kRetraceHz_x1000);
}

uint64_t RetracesBegun() { return RetraceAt(NowNs()); }

void RestartRetraceCount() {
    RetraceClock& clock = State();
    clock.mode_start_ns = NowNs();
    clock.retraces_told = 0;
    clock.read_before = false;
}

void ResetClock(Clock kind) {
    State() = RetraceClock{};
    State().kind = kind;
}

void SetFrameSink(FrameSink* sink) { State().sink = sink; }

FrameSink* CurrentFrameSink() { return State().sink; }

void SpendBusTime() {
    if (IsVirtual()) State().virtual_ns += kBusReadNs;
}

void CatchUpRetraces() { Tell(RetracesBegun()); }

void WaitForNextRetrace() {
    CatchUpRetraces();
    uint64_t next = RetracesBegun() + 1;
    Tell(next);
    SleepUntil(RetraceStartNs(next));
}

// The read itself passed the bus in PortIn8: it is access number LastBusAccess().
uint8_t StatusPortIn() {
    RetraceClock& clock = State();
    uint64_t now = NowNs();
    uint8_t value = InBlank(now) ? 0x09 : 0x00;
    bool repeated = clock.read_before && clock.access_after_read + 1 == LastBusAccess() &&
                    clock.value_at_read == value;
    if (repeated && value == 0x00) {
        WaitForNextRetrace();
        value = 0x09;
    } else if (repeated) {
        SleepUntil(RetraceStartNs(RetraceAt(now)) + kBlankNs);
        value = 0x00;
    }
    CatchUpRetraces();

    clock.read_before = true;
    clock.access_after_read = LastBusAccess();
    clock.value_at_read = value;
    return value;
}

}  // namespace host::vga
