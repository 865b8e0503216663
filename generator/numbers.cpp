// Numbers: the clock in seconds, the random generator, floor and rounding to nearest-even, all
// in integer arithmetic. The seed is the single-precision pattern of ticks x kSecondsPerTick as
// a double would compute it: the exact product, rounded to a double's 53 bits and then to a
// single's 24, both times to nearest with ties to even.
#include "console.h"
#include "platform/pc.h"

namespace {

uint32_t random_state = 0;

// kSecondsPerTick = kTickSignificand x 2^kTickExponent, taken apart by the compiler.
constexpr uint64_t kTickBits = __builtin_bit_cast(uint64_t, kSecondsPerTick);
constexpr uint64_t kTickSignificand = (kTickBits & ((uint64_t(1) << 52) - 1)) | (uint64_t(1) << 52);
constexpr int kTickExponent = int((kTickBits >> 52) & 0x7FF) - 1075;
static_assert(kTickSignificand >> 53 == 0 && kTickSignificand >> 52 == 1, "a normal double");

int BitLength(uint64_t value) {
    int bits = 0;
    for (; value != 0; value >>= 1) ++bits;
    return bits;
}

// value >> shift (1 to 63), rounded to nearest with ties to even.
uint64_t ShiftRounded(uint64_t value, int shift) {
    uint64_t kept = value >> shift;
    uint64_t rest = value & ((uint64_t(1) << shift) - 1);
    uint64_t half = uint64_t(1) << (shift - 1);
    if (rest > half || (rest == half && (kept & 1) != 0)) ++kept;
    return kept;
}

// The IEEE 754 single-precision pattern of float(double(ticks) x kSecondsPerTick).
uint32_t SinglePatternOfSeconds(uint32_t ticks) {
    if (ticks == 0) return 0;
    // The exact product, up to 85 bits: high x 2^32 + low.
    uint64_t upper = uint64_t(ticks) * uint32_t(kTickSignificand >> 32);
    uint64_t lower = uint64_t(ticks) * uint32_t(kTickSignificand);
    uint64_t high = upper + (lower >> 32);
    uint32_t low = uint32_t(lower);
    // Rounded to 53 bits: double = significand x 2^exponent.
    int exponent = kTickExponent;
    uint64_t significand;
    int length = high == 0 ? BitLength(low) : BitLength(high) + 32;
    if (length <= 53) {
        significand = (high << 32) | low;
    } else {
        int drop = length - 53;  // at most 32: every dropped bit lies in low
        uint64_t kept = drop == 32 ? high : (high << (32 - drop)) | (low >> drop);
        uint32_t rest = drop == 32 ? low : low & ((uint32_t(1) << drop) - 1);
        uint32_t half = uint32_t(1) << (drop - 1);
        if (rest > half || (rest == half && (kept & 1) != 0)) ++kept;
        significand = kept;
        exponent += drop;
    }
    // Rounded to 24 bits: single = mantissa x 2^exponent, mantissa in [2^23, 2^24).
    int bits = BitLength(significand);
    uint64_t mantissa;
    if (bits > 24) {
        mantissa = ShiftRounded(significand, bits - 24);
        exponent += bits - 24;
        if (mantissa >> 24 != 0) {
            mantissa >>= 1;
            ++exponent;
        }
    } else {
        mantissa = significand << (24 - bits);
        exponent -= 24 - bits;
    }
    uint32_t biased = uint32_t(exponent + 23 + 127);  // the day's seconds are normal numbers
    return (biased << 23) | (uint32_t(mantissa) & 0x7FFFFF);
}

}  // namespace

ClockSeconds SecondsSinceMidnight() { return ClockSeconds{BiosTickCount()}; }

void SeedRandom(ClockSeconds x) { random_state = SinglePatternOfSeconds(x.ticks); }

Number NextRandom() {
    random_state = random_state * 134775813u + 1u;
    return Number{int64_t(random_state >> 1)};
}

uint32_t RandomState() { return random_state; }

int32_t Floor(Number x) { return int32_t(x.scaled >> kNumberFractionBits); }

int32_t RoundToInteger(Number x) {
    int32_t below = Floor(x);
    int64_t rest = x.scaled - int64_t(below) * (int64_t(1) << kNumberFractionBits);
    constexpr int64_t kHalf = int64_t(1) << (kNumberFractionBits - 1);
    if (rest > kHalf) return below + 1;
    if (rest < kHalf) return below;
    return (below % 2 == 0) ? below : below + 1;
}
