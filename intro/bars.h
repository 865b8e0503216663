// The four colour bars: a sine path through the palette, moved one step per frame by rewriting
// 15 palette entries per bar.
#pragma once

#include <stdint.h>

constexpr uint8_t kSinePositions = 200;
constexpr uint8_t kBarCount = 4;
constexpr uint8_t kBarHeight = 15;

// Entry i (1 to 200) is the palette index where a bar at position i begins; entry 0 is unused.
extern uint8_t SineTable[kSinePositions + 1];
// Each bar's position on the sine path, 1 to 200; bar 1 first.
extern uint8_t BarPosition[kBarCount];

extern const uint8_t RedBarColours[45];
extern const uint8_t YellowBarColours[45];
extern const uint8_t BlueBarColours[45];
extern const uint8_t GreenBarColours[45];

// S[i] = round(80 x sin(i x pi / 100)) + 81.
void BuildSineTable();
// Bars 1 to 4 at positions 43, 7, 20 and 30.
void SetBarStartPositions();
// The palette step of a frame: each bar in turn put out where it was and lit where it is.
void MoveBars();
