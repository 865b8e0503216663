// The sine path of the colour bars and the palette step that moves them.
#include "intro/bars.h"

#include "intro/vga.h"

uint8_t SineTable[kSinePositions + 1];
uint8_t BarPosition[kBarCount];

// Each bar's 15 colours, brightest in the middle.
const uint8_t RedBarColours[45] = {
    26, 0, 6, 32, 0, 2, 37, 0, 7, 43, 0, 3, 48, 0, 8, 55, 0, 5, 61, 0, 1, 63, 0, 3,
    61, 0, 1, 55, 0, 5, 48, 0, 8, 43, 0, 3, 37, 0, 7, 32, 0, 2, 26, 0, 6,
};
const uint8_t YellowBarColours[45] = {
    26, 26, 0, 32, 32, 0, 37, 37, 0, 43, 43, 0, 48, 48, 0, 55, 55, 0, 61, 61, 0, 63, 63, 0,
    61, 61, 0, 55, 55, 0, 48, 48, 0, 43, 43, 0, 37, 37, 0, 32, 32, 0, 26, 26, 0,
};
const uint8_t BlueBarColours[45] = {
    7, 7, 26, 5, 5, 32, 3, 3, 37, 1, 1, 43, 9, 9, 48, 7, 7, 53, 5, 5, 58, 3, 3, 63,
    5, 5, 58, 7, 7, 53, 9, 9, 48, 1, 1, 43, 3, 3, 37, 5, 5, 32, 7, 7, 26,
};
const uint8_t GreenBarColours[45] = {
    6, 26, 6, 2, 32, 2, 7, 37, 7, 3, 43, 3, 8, 48, 8, 5, 55, 5, 1, 61, 1, 3, 63, 3,
    1, 61, 1, 5, 55, 5, 8, 48, 8, 3, 43, 3, 7, 37, 7, 2, 32, 2, 6, 26, 6,
};

namespace {

const uint8_t* const kBarColours[kBarCount] = {RedBarColours, YellowBarColours, BlueBarColours,
                                               GreenBarColours};

// Fixed point with 29 binary places: angles up to pi / 2 and their squares fit in 32 bits.
constexpr int kPlaces = 29;
// pi / 100 x 2^29, rounded by the compiler: no floating point is left in the program.
constexpr int32_t kPiOver100 = int32_t(3.14159265358979323846 / 100.0 * (int32_t(1) << kPlaces) + 0.5);
static_assert(kPiOver100 == 16866297);

int32_t Multiply(int32_t a, int32_t b) { return int32_t((int64_t(a) * b) >> kPlaces); }

// sin(x) for 0 <= x <= pi / 2 by its Taylor series, in integers: up to x^17 the error stays
// below 1e-7, far finer than the 0.01 by which every table value misses a halfway point.
int32_t SineOfQuarterAngle(int32_t x) {
    int32_t x2 = Multiply(x, x);
    int32_t term = x;
    int32_t sum = x;
    for (int32_t n = 1; n <= 8; ++n) {
        term = -Multiply(term, x2) / ((2 * n) * (2 * n + 1));
        sum += term;
    }
    return sum;
}

// sin(i x pi / 100) x 2^29, folded into the first quarter so that the series stays short.
int32_t SineOfPosition(uint16_t i) {
    i = uint16_t(i % 200);
    bool negative = i > 100;
    if (negative) i = uint16_t(i - 100);
    if (i > 50) i = uint16_t(100 - i);
    int32_t value = SineOfQuarterAngle(int32_t(i) * kPiOver100);
    return negative ? -value : value;
}

// 80 x s / 2^29 to the nearest integer; halfway values never occur for this table.
int RoundedEightyTimes(int32_t s) {
    int64_t product = int64_t(s) * 80;
    int64_t half = int64_t(1) << (kPlaces - 1);
    return product >= 0 ? int((product + half) >> kPlaces) : -int((-product + half) >> kPlaces);
}

}  // namespace

void BuildSineTable() {
    SineTable[0] = 0;
    for (uint16_t i = 1; i <= kSinePositions; ++i)
        SineTable[i] = uint8_t(RoundedEightyTimes(SineOfPosition(i)) + 81);
}

void SetBarStartPositions() {
    BarPosition[0] = 43;
    BarPosition[1] = 7;
    BarPosition[2] = 20;
    BarPosition[3] = 30;
}

// Bars are handled in order, so a later bar wins where two overlap, and its put-out step may
// blacken entries an earlier bar has just lit in the same frame.
void MoveBars() {
    for (uint8_t k = 0; k < kBarCount; ++k) {
        uint8_t p = BarPosition[k];
        uint8_t q = p == 1 ? kSinePositions : uint8_t(p - 1);
        SetPaletteRun(SineTable[q], kBarHeight, 0, 0, 0);
        LoadPaletteBlock(SineTable[p], 1, 3 * kBarHeight, kBarColours[k]);
        BarPosition[k] = p == kSinePositions ? 1 : uint8_t(p + 1);
    }
}
