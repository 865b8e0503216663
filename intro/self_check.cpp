// Verifying the stamped checksum of the intro's own load image.
#include "intro/self_check.h"

#include "intro/own_file.h"
#include "platform/pc.h"

// Only the stamp tool writes the two fields; the tag is how it finds them.
volatile const ImageStamp IntroImageStamp = {
    {kImageStampTag[0], kImageStampTag[1], kImageStampTag[2], kImageStampTag[3],
     kImageStampTag[4], kImageStampTag[5], kImageStampTag[6], kImageStampTag[7]},
    0,
    0,
};

namespace {

// A DOS build's whole load image fits one read; a larger one is read on in pieces of this
// size, each where the last one ended.
constexpr uint16_t kReadBytes = 8192;

// The checksum of the image as the file holds it, read from the start; false when the file
// ends before the image does.
bool ChecksumOfFile(uint16_t handle, uint32_t image_bytes, uint32_t field_offset,
                    uint32_t& checksum) {
    static uint8_t buffer[kReadBytes];
    uint32_t crc = 0;
    for (uint32_t at = 0; at < image_bytes;) {
        uint32_t left = image_bytes - at;
        uint16_t count = left < kReadBytes ? uint16_t(left) : kReadBytes;
        uint16_t count_read = 0;
        if (DosReadFile(handle, buffer, count, count_read) != 0 || count_read != count)
            return false;
        crc = ImageChecksumUpdate(crc, buffer, count, at, field_offset);
        at += count;
    }
    checksum = crc;
    return true;
}

}  // namespace

// Once the file is open, everything that does not check out counts as altered: no load image,
// a file shorter than the image, no stamp (field offset 0), or a stamp whose fields do not lie
// inside the image.
SelfCheckResult CheckImage(const char* path, uint32_t image_bytes,
                           const volatile ImageStamp& stamp) {
    uint16_t handle = 0;
    if (path[0] == 0 || DosOpenFile(path, kDosAccessRead, handle) != 0)
        return SelfCheckResult::kUnreadable;
    uint32_t field_offset = stamp.field_offset;
    uint32_t expected = stamp.checksum;
    uint32_t actual = 0;
    bool intact = image_bytes != 0 && field_offset >= sizeof stamp.tag &&
                  field_offset <= image_bytes &&
                  image_bytes - field_offset >= kImageStampFieldBytes &&
                  ChecksumOfFile(handle, image_bytes, field_offset, actual) && actual == expected;
    DosCloseFile(handle);
    return intact ? SelfCheckResult::kIntact : SelfCheckResult::kAltered;
}

SelfCheckResult RunSelfCheck() {
    return CheckImage(OwnExecutablePath(), ProgramFile().load_image_bytes, IntroImageStamp);
}
