// Input files of the support layer: the read buffer and the opening of a file for reading.
#pragma once

#include <stdint.h>

struct OpenFileEntry;

constexpr uint8_t kEndMark = 26;

// Bytes come from the file in blocks as large as the backend's file block (one input file at a
// time holds the large block 0; another reads through one of 128 bytes). What a reader sees does
// not depend on the block size: lines and items are the same at every size.
struct InputBuffer {
    uint8_t block;             // the backend's file block the bytes are in
    uint16_t capacity;         // what one read asks for
    uint16_t buffered_count;   // valid bytes in the buffer
    uint16_t next_index;       // the next unread byte
    uint32_t block_offset;     // the file offset of bytes[0]
    bool exhausted;            // a read of the next block returned nothing
};

// Opens the named file for reading into the entry and reads its first block; raises the
// condition table's number on failure and leaves nothing open.
void OpenInput(OpenFileEntry& entry, const char* asciiz);
// Closes the file and gives back its block memory; returns the DOS error code of the close.
uint16_t CloseInput(OpenFileEntry& entry);
