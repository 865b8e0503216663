// The intro's own executable file: its full path as DOS started it, and reading it by offset.
#pragma once

#include <stdint.h>

#include "intro/exe_image.h"

// The path that DOS 3.0 and later place after the environment strings; "" when there is none.
const char* OwnExecutablePath();

// An open file read through DOS: seek, then read.
struct DosImageFile {
    uint16_t handle;
    ImageFile AsImageFile();
};

// Opens a file for reading; false when DOS refuses.
bool OpenImageFile(const char* path, DosImageFile& file);
void CloseImageFile(DosImageFile& file);
