// Output files of the support layer: opened (created or emptied), written unbuffered, closed.
#pragma once

#include <stdint.h>

struct OpenFileEntry;

struct OutputState {};

// Opens the named file for writing into the entry: an existing file is emptied in place, a
// missing one created. Raises the condition table's number on failure and leaves nothing open.
void OpenOutput(OpenFileEntry& entry, const char* asciiz);
// Ends the file where writing stopped and closes it; the DOS error code of the first failure,
// or 0.
uint16_t CloseOutput(OpenFileEntry& entry);
