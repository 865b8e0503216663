// The scroll-text trailer after the load image of the intro's own executable.
#pragma once

#include <stdint.h>

#include "intro/board_record.h"

constexpr uint16_t kScrollTextCapacity = 5000;

// The text as loaded; only the first ScrollTextLength bytes are meaningful.
extern uint8_t ScrollText[kScrollTextCapacity];
// The number of text bytes the scroller shows: the trailer's length field, but never more than
// the bytes actually loaded. 0 when there is no text.
extern uint16_t ScrollTextLength;
// The trailer's length field as read (0 when it could not be read), for diagnosis.
extern uint16_t ScrollTextLengthField;
// Where the trailer begins: right after the load image (0 if unknown).
extern uint32_t TrailerOffset;

// The board's title and slogan from the record after the text; empty where the built-in ones
// are drawn.
extern BoardRecord BoardTexts;

// From the executable at path: the length field at trailer_offset, then up to 5,000 text
// bytes, then the board's record when one follows the whole text. Nothing here stops the program; whatever cannot be read is simply not there.
void LoadScrollTextFrom(const char* path, uint32_t trailer_offset);
// The same from the program's own executable, after its load image.
void LoadScrollText();
