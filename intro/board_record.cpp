// Reading and writing the title-and-slogan record after the scroll text.
#include "intro/board_record.h"

namespace {

// One length-prefixed text at bytes[at]; at moves past it.
bool TakeText(const uint8_t* bytes, uint16_t count, uint16_t& at, uint8_t capacity, char* text) {
    if (at >= count) return false;
    uint8_t length = bytes[at++];
    if (length > capacity || count - at < length) return false;
    for (uint8_t i = 0; i < length; ++i) {
        if (bytes[at + i] == 0) return false;
        text[i] = char(bytes[at + i]);
    }
    text[length] = 0;
    at = uint16_t(at + length);
    return true;
}

uint8_t PutText(const char* text, uint8_t capacity, uint8_t* out) {
    uint8_t length = 0;
    while (length < capacity && text[length] != 0) ++length;
    out[0] = length;
    for (uint8_t i = 0; i < length; ++i) out[1 + i] = uint8_t(text[i]);
    return uint8_t(1 + length);
}

}  // namespace

bool ParseBoardRecord(const uint8_t* bytes, uint16_t count, BoardRecord& record) {
    record.title[0] = record.slogan[0] = 0;
    if (count < kBoardRecordTagBytes) return false;
    for (uint8_t i = 0; i < kBoardRecordTagBytes; ++i)
        if (bytes[i] != kBoardRecordTag[i]) return false;
    uint16_t at = kBoardRecordTagBytes;
    if (TakeText(bytes, count, at, kBoardTitleCapacity, record.title) &&
        TakeText(bytes, count, at, kBoardSloganCapacity, record.slogan))
        return true;
    record.title[0] = record.slogan[0] = 0;
    return false;
}

uint8_t FormatBoardRecord(const char* title, const char* slogan, uint8_t* out) {
    for (uint8_t i = 0; i < kBoardRecordTagBytes; ++i) out[i] = kBoardRecordTag[i];
    uint8_t at = kBoardRecordTagBytes;
    at = uint8_t(at + PutText(title, kBoardTitleCapacity, out + at));
    at = uint8_t(at + PutText(slogan, kBoardSloganCapacity, out + at));
    return at;
}
