// Pieces of the support layer that its own files share; the generator's phases do not use them.
#pragma once

#include <stddef.h>
#include <stdint.h>

// Text memory: blocks from the program's own fixed area. Allocate raises 14 when nothing fits.
char* AllocateTextMemory(size_t size_bytes);
// Makes a block at least size_bytes long where it stands, when the memory after it is free.
bool GrowTextMemory(char* block, size_t size_bytes);
void FreeTextMemory(char* block);
// Counts the changes of text memory, so that a result worked out from its state can be kept
// until the next change.
uint32_t TextMemoryChanges();
// The longest text that text memory, as it stands, lets a reader build by appending pieces of
// piece_bytes (and then the rest): longer texts raise 14 on the way, or 15 past maximum_length
// when reaches_maximum says memory would hold every piece up to it.
struct GatherLimit {
    int32_t longest;
    bool reaches_maximum;
};
GatherLimit LongestGatherableText(int32_t piece_bytes, int32_t maximum_length);
// Every block free again: for tests that leave a step by a jump, past the texts' destructors.
void ResetTextMemory();

// The data items read from other bytes than the built-in ones, from their start (for tests);
// RestoreDataText goes back to the built-in items.
void UseDataText(const char* bytes, int32_t length);

// A file or directory name as DOS gets it: its first 255 bytes, a to z raised (no other byte
// changes), NUL-terminated.
struct TextView;
void PrepareDosName(TextView name, char (&asciiz)[256]);

// The error number that a DOS error code becomes (the condition table).
int ConditionNumber(uint16_t dos_error);

// A number as one sign position (blank or minus) and its digits; returns the byte count.
int SignedDigits(int32_t number, char* bytes);  // bytes: room for 11

// End of the program: each undoes what its part of the layer did to the machine.
void SilenceSpeaker();
void CloseAllFiles();
void RestoreDisplayMode();

// Bytes copied inside the program's own (near) memory, without the compiler's library (the
// DOS runtime supplies memcpy and memset); far memory is copied with FarCopy.
inline void CopyNearBytes(void* destination, const void* source, size_t count) {
    __builtin_memcpy(destination, source, count);
}
