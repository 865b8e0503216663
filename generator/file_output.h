// Output files of the support layer: opened, written unbuffered, closed. A file is written under
// a temporary name in its directory and takes its own name only when it is closed, so that the
// file of that name stays whole until then and no failure leaves half a file; a device is
// written in place.
#pragma once

#include <stdint.h>

struct OpenFileEntry;

struct OutputState {
    bool in_place;     // a device: written under its own name, nothing to rename
    char name[256];    // the name the file takes when it is closed
    char unique[13];   // the name it has until then, in the same directory
};

// Opens the named file for writing into the entry: a device in place, anything else as a new
// temporary file beside it. Raises the condition table's number when the name may not be
// written (a read-only file, a directory, a missing path) and leaves nothing open or created.
void OpenOutput(OpenFileEntry& entry, const char* asciiz);
// Closes the file and gives it its name, replacing the file that had it; on failure the
// temporary file is removed. The DOS error code of the first failure, or 0.
uint16_t CloseOutput(OpenFileEntry& entry);
// Closes the file and removes what was written, leaving the file of its name as it was: the end
// of a run that failed before the file was complete.
void AbandonOutput(OpenFileEntry& entry);
