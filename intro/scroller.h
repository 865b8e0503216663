// The pixel scroller: an off-screen image of screen rows 165 to 180 that moves one pixel to the
// left per frame while the scroll text enters column by column at the right.
#pragma once

#include <stdint.h>

#include "platform/pc.h"

constexpr uint16_t kScrollRows = 16;
constexpr uint16_t kScrollBufferBytes = kScrollRows * 320;  // 5,120
constexpr uint16_t kScrollFirstScreenRow = 165;
constexpr uint8_t ScrollInk = 181;
constexpr uint8_t ScrollPaper = 194;

// Far copy and fill, ascending, in 16-bit words and then the odd byte.
void CopyBytes(FarPtr destination, FarPtr source, uint16_t count);
void FillBytes(FarPtr destination, uint8_t value, uint16_t count);

// 16 rows of 320 colour bytes at the start of the intro's DOS memory block.
extern FarPtr ScrollBuffer;
// The next text column to draw: character ScrollColumn div 8, glyph column ScrollColumn mod 8.
extern uint16_t ScrollColumn;

// The first text column, and the whole buffer white.
void ResetScroller(FarPtr buffer);
// Puts the buffer on screen rows 165 to 180 over the full width.
void CopyScrollBufferToScreen();
// Every row one pixel to the left; column 319 keeps its old value.
void ShiftScrollBuffer();
// Text column ScrollColumn into column 319, each glyph row as two pixel rows.
void DrawScrollColumn();
// The next column, back to 0 after the last column of the last character.
void AdvanceScrollColumn();
