// The board's own title and slogan: a record after the scroll text of the trailer, shared by
// the intro, which draws them in place of its built-in ones, and introtext, which writes them.
//
//   offset  size  field
//   0       4     the tag "TiSl"
//   4       1     n: the title's length, 0 (the built-in title) to 10
//   5       n     the title, code page 437
//   5 + n   1     m: the slogan's length, 0 (the built-in slogan) to 40
//   6 + n   m     the slogan, code page 437
//
// An intro that does not know the record stops reading after the text, so it never sees it.
#pragma once

#include <stdint.h>

constexpr uint8_t kBoardRecordTagBytes = 4;
constexpr uint8_t kBoardRecordTag[kBoardRecordTagBytes] = {'T', 'i', 'S', 'l'};
// The title's lettering is 32 pixels a character, the slogan's 8: both fill 320 at most.
constexpr uint8_t kBoardTitleCapacity = 10;
constexpr uint8_t kBoardSloganCapacity = 40;
constexpr uint8_t kBoardRecordLargestBytes =
    kBoardRecordTagBytes + 1 + kBoardTitleCapacity + 1 + kBoardSloganCapacity;

// NUL-ended; an empty one means the built-in text.
struct BoardRecord {
    char title[kBoardTitleCapacity + 1];
    char slogan[kBoardSloganCapacity + 1];
};

// Reads a record from the count bytes that follow the scroll text. false, with both texts
// empty, when they hold no whole record: a missing tag, a length beyond its capacity, a field
// cut short, or a NUL inside a text.
bool ParseBoardRecord(const uint8_t* bytes, uint16_t count, BoardRecord& record);

// Writes the record for title and slogan (NUL-ended, within their capacities) into out, which
// holds kBoardRecordLargestBytes; returns the number of bytes written.
uint8_t FormatBoardRecord(const char* title, const char* slogan, uint8_t* out);
