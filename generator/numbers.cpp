// Numbers: the clock in seconds, the random generator, floor and rounding to nearest-even.
// Values that must be exact are stored through volatile doubles: on an x87 an intermediate
// would otherwise keep extended precision and round differently from the host.
#include "console.h"
#include "platform/pc.h"

namespace {
uint32_t random_state = 0;
}

double SecondsSinceMidnight() {
    volatile double seconds = double(BiosTickCount()) * kSecondsPerTick;
    return seconds;
}

void SeedRandom(double x) {
    volatile double exact = x;
    volatile float single = float(exact);
    float value = single;
    random_state = __builtin_bit_cast(uint32_t, value);
}

double NextRandom() {
    random_state = random_state * 134775813u + 1u;
    return double(random_state >> 1) / 2147483648.0;
}

uint32_t RandomState() { return random_state; }

double Floor(double x) {
    // Every double beyond 2^31 in size is an integer for the counts this program handles.
    if (x >= 2147483647.0 || x <= -2147483648.0) return x;
    int32_t truncated = int32_t(x);
    if (double(truncated) > x) --truncated;
    return double(truncated);
}

int32_t RoundToInteger(double x) {
    double below = Floor(x);
    double rest = x - below;
    int32_t result = int32_t(below);
    if (rest > 0.5) return result + 1;
    if (rest < 0.5) return result;
    return (result % 2 == 0) ? result : result + 1;
}
