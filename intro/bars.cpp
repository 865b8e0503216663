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

constexpr double kPi = 3.14159265358979323846;

// sin(x) for 0 <= x <= pi / 2 by its Taylor series; up to x^17 the error stays below 1e-13,
// far finer than the half-unit rounding the table needs.
double SineOfQuarterAngle(double x) {
    double x2 = x * x;
    double term = x;
    double sum = x;
    for (int n = 1; n <= 8; ++n) {
        term = -term * x2 / double((2 * n) * (2 * n + 1));
        sum += term;
    }
    return sum;
}

// sin(i x pi / 100), folded into the first quarter so that the series stays short.
double SineOfPosition(uint16_t i) {
    i = uint16_t(i % 200);
    bool negative = i > 100;
    if (negative) i = uint16_t(i - 100);
    if (i > 50) i = uint16_t(100 - i);
    double value = SineOfQuarterAngle(double(i) * kPi / 100.0);
    return negative ? -value : value;
}

// Nearest integer; halfway values never occur for this table.
int RoundToNearest(double value) {
    return value >= 0 ? int(value + 0.5) : -int(-value + 0.5);
}

}  // namespace

void BuildSineTable() {
    SineTable[0] = 0;
    for (uint16_t i = 1; i <= kSinePositions; ++i)
        SineTable[i] = uint8_t(RoundToNearest(80.0 * SineOfPosition(i)) + 81);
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
