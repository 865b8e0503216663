// Input files of the support layer: the read buffer and the opening of a file for reading.
#pragma once

#include <stdint.h>

struct OpenFileEntry;

constexpr uint16_t kBlockBytes = 128;
constexpr uint8_t kEndMark = 26;

struct InputBuffer {
    uint8_t bytes[kBlockBytes];
    uint16_t buffered_count;   // valid bytes in the buffer
    uint16_t next_index;       // the next unread byte
    bool exhausted;            // a read of the next block returned nothing
};

// Opens the named file for reading into the entry and reads its first block; raises the
// condition table's number on failure and leaves nothing open.
void OpenInput(OpenFileEntry& entry, const char* asciiz);
