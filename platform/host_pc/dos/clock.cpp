// The PC clock on the host's local time: int 21h AH=2Ah date, int 1Ah AH=00h ticks since
// midnight, int 15h AH=86h wait. Local time comes from the host, so faketime sets all three.
#include <errno.h>
#include <time.h>

#include "dos.h"

using namespace host::board;

namespace host::dos {

// The timer's 1,193,180 Hz divided by 65,536, counted from midnight and cut to whole ticks. The
// BIOS resets the count at 1800B0h, a little before the formula reaches the day's end, so the
// last fraction of a second before midnight stays at 1800AFh.
uint32_t TicksSinceMidnight(int64_t seconds_of_day, int64_t nanoseconds) {
    unsigned __int128 ns = (unsigned __int128)(seconds_of_day * 1000000000 + nanoseconds);
    uint64_t ticks = uint64_t(ns * 1193180u / ((unsigned __int128)65536u * 1000000000u));
    return ticks > 0x1800AF ? 0x1800AF : uint32_t(ticks);
}

int64_t LocalSecondsOfDay(time_t t) {
    struct tm local;
    localtime_r(&t, &local);
    return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
}

}  // namespace host::dos

DosDate DosGetDate() {
    host::board::BusAccess();
    time_t now = time(nullptr);
    struct tm local;
    localtime_r(&now, &local);
    return DosDate{uint16_t(local.tm_year + 1900), uint8_t(local.tm_mon + 1), uint8_t(local.tm_mday),
                   uint8_t(local.tm_wday)};
}

uint32_t BiosTickCount() {
    host::board::BusAccess();
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    return host::dos::TicksSinceMidnight(host::dos::LocalSecondsOfDay(now.tv_sec), now.tv_nsec);
}

void BiosWaitMicroseconds(uint32_t microseconds) {
    host::board::BusAccess();
    struct timespec left{time_t(microseconds / 1000000), long(microseconds % 1000000) * 1000};
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}
