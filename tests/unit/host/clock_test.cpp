// The PC clock from the host's time: ticks since local midnight, local time of day.
#include <stdlib.h>
#include <time.h>

#include "test_machine.h"

using namespace host::board;
using namespace host::dos;
using namespace host::text_screen;

namespace {

TEST(TicksSinceMidnight, CountsWholeTicksOf65536Over1193180Seconds) {
    struct Case {
        uint32_t ticks;
        int64_t seconds;
        int64_t nanoseconds;
    };
    const Case cases[] = {
        {0, 0, 0},
        {0, 0, 54925493},        // a tick is 54,925,493.2 ns long
        {1, 0, 54925494},
        {18, 1, 0},
        {65543, 3600, 0},        // 3600 x 18.2065 = 65,543.6
        {786520, 12 * 3600, 0},  // noon: 786,520.02
        {1573039, 86399, 999999999},  // the BIOS count never reaches 1800B0h
        {1573039, 86400, 0},          // a leap second
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.ticks, TicksSinceMidnight(c.seconds, c.nanoseconds)) << c.seconds << "." << c.nanoseconds;
}

TEST(LocalSecondsOfDay, FollowsTheLocalZone) {
    const char* saved = getenv("TZ");
    std::string old = saved ? saved : "";
    time_t t = 20000 * 86400 + 3661;  // 01:01:01 UTC
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(3661, host::dos::LocalSecondsOfDay(t));
    setenv("TZ", "XYZ-2", 1);  // two hours east of UTC
    tzset();
    EXPECT_EQ(3661 + 7200, host::dos::LocalSecondsOfDay(t));
    setenv("TZ", "XYZ+2", 1);  // two hours west: the day before
    tzset();
    EXPECT_EQ(86400 + 3661 - 7200, host::dos::LocalSecondsOfDay(t));
    if (saved) setenv("TZ", old.c_str(), 1);
    else unsetenv("TZ");
    tzset();
}

}  // namespace
