// Pieces of the support layer that its own files share; the generator's phases do not use them.
#pragma once

#include <stddef.h>
#include <stdint.h>

// Text memory: blocks from the program's own fixed area. Allocate raises 14 when nothing fits.
char* AllocateTextMemory(size_t size_bytes);
// Makes a block at least size_bytes long where it stands, when the memory after it is free.
bool GrowTextMemory(char* block, size_t size_bytes);
void FreeTextMemory(char* block);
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

// Bytes copied without the compiler's library (the DOS runtime supplies memcpy and memset).
inline void CopyBytes(void* destination, const void* source, size_t count) {
    __builtin_memcpy(destination, source, count);
}
