// What the fuzz targets share: a host PC whose drive C: is a scratch folder of its own, the
// fuzz input put there as a file, and an error trap that brings a raised error back.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>

namespace fuzz {

// Sets the machine up once per process: C: is a new scratch folder, and current.
void StartMachine();
// The scratch folder on the host.
const std::string& ScratchFolder();
// Writes the bytes to a file of the scratch folder; returns its DOS name ("C:\NAME").
std::string PutFile(const char* name, const uint8_t* data, size_t size);

// Runs the generator's action with the error trap armed; returns the error number it raised
// (0 when it completed). Text memory is emptied afterwards, since a raised error leaves the
// step's texts behind.
int RunTrapped(void (*action)(void* context), void* context);

}  // namespace fuzz
