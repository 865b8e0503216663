// The table of open numbered files that the file operations share: each entry holds what its
// mode needs (the read buffer of an input file, the state of an output file). Part of the
// support layer; the generator's phases use console.h.
#pragma once

#include <stdint.h>

#include "file_input.h"
#include "file_output.h"

struct OpenFileEntry {
    bool in_use;
    bool is_input;
    int file_number;
    uint16_t handle;
    InputBuffer input;
    OutputState output;
};

// The entry under a number, or null when the number is not open.
OpenFileEntry* FindEntry(int file_number);
// The entry of an open input (output) file: 52 when the number is not open, 54 in the other mode.
OpenFileEntry& InputEntry(int file_number);
OpenFileEntry& OutputEntry(int file_number);
