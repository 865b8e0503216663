// Services of the PC that neither program uses, only the tests and the probe programs that
// check both backends against each other (platform/dos/probe/, tests/dos/programs/). Each
// backend implements them beside the services of pc.h.
#pragma once

#include "platform/pc.h"

// int 21h AH=3Ch create (or truncate) a file with the given attributes, opened for read/write.
uint16_t DosCreateFile(const char* name, uint16_t attributes, uint16_t& handle);

// The near memory the program may hand out with its own allocator: from the end of its data to
// the bottom of its stack (DOS tiny model: the rest of the 64 KiB segment). Fixed for the run.
NearHeap ProgramNearHeap();

// The line-end search of FileBlockLineEnds (pc.h) over bytes of the program's own memory, so that
// tests can hold it to a block's every edge.
LineEnds FindLineEnds(const uint8_t* bytes, uint16_t from, uint16_t count, uint16_t wanted, uint16_t longest_run);
