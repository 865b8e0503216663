// The intro's driver: start-up checks, the scroll text, the picture, the frame loop and the
// way out with its exit code.
#pragma once

#include <stdint.h>

#include "platform/pc.h"

constexpr uint8_t kExitKey = 0;
constexpr uint8_t kExitFailed = 1;
constexpr uint8_t kExitBreak = 255;

// The messages of the failed start-up checks, code page 437.
extern const char AlteredMessage[];
extern const char NoVgaMessage[];
extern const char UnreadableMessage[];
extern const char NoMemoryMessage[];

// int 21h AH=48h for paragraphs + 1; the block's segment at offset 0, or 0:0 when refused.
FarPtr AllocateBlock(uint16_t paragraphs);
// int 21h AH=49h; the result is not examined.
void FreeBlock(FarPtr block);
// int 10h AX=1A00h: true exactly when the BIOS knows the display-combination service.
bool IsVgaPresent();

// An empty line, the message and a line end on the text screen in yellow on black.
void WriteMessage(const char* text);

// One frame's work after the retrace: bars, scroller on screen, shift, next column.
void AnimateFrame();

// The whole program; returns the exit code.
int RunIntro();
