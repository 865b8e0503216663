// Rounding, floor, and the random generator: seed bits, the sequence and the quote index formula.
// The generator computes in integers; the host's doubles and floats are the reference here.
#include <cmath>
#include <cstring>

#include "generator_test.h"

#include "generator/quotes.h"

namespace {

using Numbers = GeneratorTest;

// The fixed-point number nearest x.
Number Near(double x) { return Number{std::llround(std::ldexp(x, kNumberFractionBits))}; }

TEST_F(Numbers, RoundToIntegerTiesToEven) {
    struct Case {
        int32_t expected;
        double x;
    };
    const Case cases[] = {
        {0, 0.5}, {2, 1.5}, {2, 2.5}, {0, -0.5}, {4, 3.7}, {-2, -1.5}, {-2, -2.5}, {-4, -3.7},
        {0, 0.49999999}, {1, 0.50000001}, {39, 39.0}, {38, 38.5}, {-1, -1.0}, {1000000, 1000000.5},
    };
    for (const Case& c : cases) EXPECT_EQ(RoundToInteger(Near(c.x)), c.expected) << c.x;
}

TEST_F(Numbers, HalvesOfThePadArithmeticRoundToEven) {
    for (int32_t d = -3; d <= 78; ++d) EXPECT_EQ(RoundToInteger(Half(d)), std::lrint(d / 2.0)) << d;
}

TEST_F(Numbers, Floor) {
    EXPECT_EQ(Floor(Near(2.9)), 2);
    EXPECT_EQ(Floor(Near(-0.1)), -1);
    EXPECT_EQ(Floor(Near(-2.0)), -2);
    EXPECT_EQ(Floor(Near(0.0)), 0);
    EXPECT_EQ(Floor(Near(7194.9999)), 7194);
}

TEST_F(Numbers, QuoteIndexCoversEveryLine) {
    EXPECT_EQ(QuoteIndexFor(Number{0}, 5), 1);
    EXPECT_EQ(QuoteIndexFor(Number{0x7FFFFFFF}, 5), 5);
    EXPECT_EQ(QuoteIndexFor(Number{0x7FFFFFFF}, 100000), 100000);
    EXPECT_EQ(QuoteIndexFor(Near(0.5), 0), 1);
}

// The host's float(ticks x 0.05492549321979919), computed in double as the formula says.
uint32_t HostSeed(uint32_t ticks) {
    volatile double seconds = double(ticks) * kSecondsPerTick;
    float single = float(seconds);
    uint32_t bits;
    std::memcpy(&bits, &single, sizeof bits);
    return bits;
}

TEST_F(Numbers, SeedIsTheSinglePrecisionPatternOfTheTime) {
    // Bits of float(ticks x 0.05492549321979919), computed apart from the program.
    struct Case {
        uint32_t state;
        uint32_t ticks;
    };
    const Case cases[] = {
        {0x00000000, 0},
        {0x3D60F98E, 1},
        {0x470CA009, 655434},   // 10:00:00.06
        {0x47A8C000, 1573040},  // the last tick before midnight
    };
    for (const Case& c : cases) {
        SeedRandom(ClockSeconds{c.ticks});
        EXPECT_EQ(RandomState(), c.state) << c.ticks;
    }
}

TEST_F(Numbers, SeedOfEveryTickOfADayMatchesTheHostsDoubleAndFloat) {
    uint32_t mismatches = 0;
    for (uint32_t ticks = 0; ticks <= 1573040; ++ticks) {
        SeedRandom(ClockSeconds{ticks});
        if (RandomState() != HostSeed(ticks) && ++mismatches <= 5)
            ADD_FAILURE() << "tick " << ticks << ": " << std::hex << RandomState() << " != " << HostSeed(ticks);
    }
    EXPECT_EQ(mismatches, 0u);
}

TEST_F(Numbers, NextRandomIsTheUpperBitsOfTheNewState) {
    SeedRandom(ClockSeconds{655434});
    Number r = NextRandom();
    EXPECT_EQ(RandomState(), 0x2E0BC42Eu);
    EXPECT_EQ(r.scaled, int64_t(0x2E0BC42Eu >> 1));  // (state >> 1) / 2^31
    // state x 134775813 + 1, modulo 2^32
    NextRandom();
    EXPECT_EQ(RandomState(), uint32_t(0x2E0BC42Eu * 134775813u + 1u));
    SeedRandom(ClockSeconds{0});
    EXPECT_EQ(NextRandom().scaled, 0);
    EXPECT_EQ(RandomState(), 1u);
}

TEST_F(Numbers, QuoteIndexIsOnePlusFloorOfFractionTimesCount) {
    // r = 0.17986703990027308 after a seed at tick 655434.
    struct Case {
        int32_t index;
        int32_t count;
    };
    const Case cases[] = {{1, 0}, {1, 1}, {1, 3}, {2, 10}, {7195, 40000}, {5894, 32767}, {11788, 65535}};
    for (const Case& c : cases) {
        SeedRandom(ClockSeconds{655434});
        EXPECT_EQ(QuoteIndexFor(NextRandom(), c.count), c.index) << c.count;
    }
}

TEST_F(Numbers, QuoteIndexMatchesTheHostsDoubleFormula) {
    // 1 + floor(r x count) in doubles, for fractions across [0, 1) and counts up to 2^31 - 1.
    const uint32_t numerators[] = {0, 1, 0x2E0BC42Eu >> 1, 0x40000000, 0x55555555, 0x7FFFFFFE, 0x7FFFFFFF};
    const int32_t counts[] = {0, 1, 3, 7, 32767, 65537, 10000000, 0x7FFFFFFF};
    for (uint32_t n : numerators)
        for (int32_t count : counts)
            EXPECT_EQ(QuoteIndexFor(Number{n}, count), 1 + int32_t(std::floor(n / 2147483648.0 * count)))
                << n << " x " << count;
}

TEST_F(Numbers, SecondsSinceMidnightStepsInWholeTicks) {
    ClockSeconds seconds = SecondsSinceMidnight();
    EXPECT_LE(seconds.ticks, 1573040u);
}

}  // namespace
