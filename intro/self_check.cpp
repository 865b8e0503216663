// Verifying the stamped checksum of the intro's own load image.
#include "intro/self_check.h"

#include "intro/own_file.h"

// Only the stamp tool writes the two fields; the tag is how it finds them.
volatile const ImageStamp IntroImageStamp = {
    {ImageStampTag(0), ImageStampTag(1), ImageStampTag(2), ImageStampTag(3), ImageStampTag(4),
     ImageStampTag(5), ImageStampTag(6), ImageStampTag(7)},
    0,
    0,
};

// Once the file is open, everything that does not check out counts as altered: a header that
// names no load image, an image shorter than its header says, no stamp (field offset 0), or a
// stamp whose fields do not lie inside the image.
SelfCheckResult CheckImage(const char* path, const volatile ImageStamp& stamp) {
    DosImageFile file;
    if (!OpenImageFile(path, file)) return SelfCheckResult::kUnreadable;
    ImageFile image = file.AsImageFile();
    uint32_t image_size = LoadImageSize(image);
    uint32_t field_offset = stamp.field_offset;
    uint32_t expected = stamp.checksum;
    uint32_t actual = 0;
    bool intact = image_size != 0 && field_offset >= sizeof stamp.tag &&
                  field_offset <= image_size &&
                  image_size - field_offset >= kImageStampFieldBytes &&
                  ComputeImageChecksum(image, image_size, field_offset, actual) &&
                  actual == expected;
    CloseImageFile(file);
    return intact ? SelfCheckResult::kIntact : SelfCheckResult::kAltered;
}

SelfCheckResult RunSelfCheck() { return CheckImage(OwnExecutablePath(), IntroImageStamp); }
