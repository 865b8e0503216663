// Finding the intro's own executable in its environment.
#include "intro/own_file.h"

#include "platform/pc.h"

namespace {

constexpr uint16_t kEnvironmentSegmentOffset = 0x2C;  // in the PSP
constexpr uint16_t kEnvironmentLimit = 0x8000;        // DOS environments stay below 32 KiB
constexpr uint16_t kPathCapacity = 260;

}  // namespace

// The environment is a run of ASCIIZ strings ended by an empty one; then comes a word count
// (1 from DOS 3.0 on) and the program's full path.
const char* OwnExecutablePath() {
    static char path[kPathCapacity];
    path[0] = 0;
    uint16_t environment = FarRead16(MakeFarPtr(DosGetPsp(), kEnvironmentSegmentOffset));
    uint16_t offset = 0;
    while (offset < kEnvironmentLimit && FarRead8(MakeFarPtr(environment, offset)) != 0) {
        while (offset < kEnvironmentLimit && FarRead8(MakeFarPtr(environment, offset)) != 0)
            ++offset;
        ++offset;
    }
    if (offset >= kEnvironmentLimit) return path;
    ++offset;
    uint16_t count = FarRead16(MakeFarPtr(environment, offset));
    if (count == 0) return path;
    offset = uint16_t(offset + 2);
    uint16_t length = 0;
    while (length + 1 < kPathCapacity) {
        char c = char(FarRead8(MakeFarPtr(environment, uint16_t(offset + length))));
        if (c == 0) break;
        path[length++] = c;
    }
    path[length] = 0;
    return path;
}
