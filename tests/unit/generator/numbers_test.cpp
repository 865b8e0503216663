// Rounding, floor, and the random generator: seed bits, the sequence and the quote index formula.
#include "generator_test.h"

#include "generator/quotes.h"

namespace {

using Numbers = GeneratorTest;

TEST_F(Numbers, RoundToIntegerTiesToEven) {
    struct Case {
        int32_t expected;
        double x;
    };
    const Case cases[] = {
        {0, 0.5}, {2, 1.5}, {2, 2.5}, {0, -0.5}, {4, 3.7}, {-2, -1.5}, {-2, -2.5}, {-4, -3.7},
        {0, 0.49999999}, {1, 0.50000001}, {39, 39.0}, {38, 38.5}, {-1, -1.0}, {1000000, 1000000.5},
    };
    for (const Case& c : cases) EXPECT_EQ(RoundToInteger(c.x), c.expected) << c.x;
}

TEST_F(Numbers, Floor) {
    EXPECT_EQ(Floor(2.9), 2);
    EXPECT_EQ(Floor(-0.1), -1);
    EXPECT_EQ(Floor(-2.0), -2);
    EXPECT_EQ(Floor(0.0), 0);
    EXPECT_EQ(Floor(7194.9999), 7194);
}

TEST_F(Numbers, QuoteIndexCoversEveryLine) {
    EXPECT_EQ(QuoteIndexFor(0.0, 5), 1);
    EXPECT_EQ(QuoteIndexFor(double(0x7FFFFFFF) / 2147483648.0, 5), 5);
    EXPECT_EQ(QuoteIndexFor(double(0x7FFFFFFF) / 2147483648.0, 100000), 100000);
    EXPECT_EQ(QuoteIndexFor(0.5, 0), 1);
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
        SeedRandom(c.ticks * kSecondsPerTick);
        EXPECT_EQ(RandomState(), c.state) << c.ticks;
    }
}

TEST_F(Numbers, NextRandomIsTheUpperBitsOfTheNewState) {
    SeedRandom(655434 * kSecondsPerTick);
    double r = NextRandom();
    EXPECT_EQ(RandomState(), 0x2E0BC42Eu);
    EXPECT_EQ(r, double(0x2E0BC42Eu >> 1) / 2147483648.0);
    // state x 134775813 + 1, modulo 2^32
    NextRandom();
    EXPECT_EQ(RandomState(), uint32_t(0x2E0BC42Eu * 134775813u + 1u));
    SeedRandom(0.0);
    EXPECT_EQ(NextRandom(), 0.0);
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
        SeedRandom(655434 * kSecondsPerTick);
        EXPECT_EQ(QuoteIndexFor(NextRandom(), c.count), c.index) << c.count;
    }
}

TEST_F(Numbers, SecondsSinceMidnightStepsInWholeTicks) {
    double seconds = SecondsSinceMidnight();
    double ticks = seconds / kSecondsPerTick;
    EXPECT_NEAR(ticks, double(RoundToInteger(ticks)), 1e-6);
    EXPECT_GE(seconds, 0.0);
    EXPECT_LT(seconds, 86400.0);
}

}  // namespace
