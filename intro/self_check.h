// The anti-tamper self-check: the intro's load image against the checksum the build stamped
// into it.
#pragma once

#include <stdint.h>

#include "intro/image_checksum.h"

enum class SelfCheckResult : uint8_t {
    kIntact,
    kAltered,     // the load image differs from the stamped build, or carries no stamp
    kUnreadable,  // the file cannot be opened
};

// The stamp of this program, as loaded. volatile, so that the compiler reads the value the
// build wrote into the file rather than the zeros it compiled.
extern volatile const ImageStamp IntroImageStamp;

// Verifies the first image_bytes bytes of the file at path against stamp.
SelfCheckResult CheckImage(const char* path, uint32_t image_bytes,
                           const volatile ImageStamp& stamp);
// Verifies the load image of the program's own executable against its own stamp.
SelfCheckResult RunSelfCheck();
