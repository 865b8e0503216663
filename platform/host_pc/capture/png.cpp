// Raw frame dumps and PNG pictures of frames.
#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include "host_common/replace_file.h"
#include "image_libraries.h"
#include "images.h"
#include "platform/host_pc/vga/vga.h"

using namespace host::board;

namespace host::capture {

using namespace host::vga;

namespace {

// A frame file is replaced whole by the host's one rule; what of its owner could not be kept
// is said, and the capture goes on.
bool FinishFrameFile(host_common::FileReplacement& replacement, std::string& error) {
    std::string warning;
    if (!replacement.Finish(error, warning)) return false;
    if (!warning.empty()) fprintf(stderr, "%s: capture: %s\n", program_invocation_short_name, warning.c_str());
    return true;
}

}  // namespace

bool WriteRawFrame(const std::string& path, const uint8_t* pixels, const uint8_t* dac,
                   std::string& error) {
    host_common::FileReplacement replacement;
    if (!replacement.Begin(path, error)) return false;
    if (!host_common::WriteAll(replacement.fd(), {reinterpret_cast<const char*>(pixels), size_t(kFrameBytes)}) ||
        !host_common::WriteAll(replacement.fd(), {reinterpret_cast<const char*>(dac), size_t(kDacBytes)})) {
        error = path + ": " + strerror(errno);
        return false;
    }
    return FinishFrameFile(replacement, error);
}

namespace {

struct PngFailure {
    char message[200];
};

// Called by libpng, which is therefore loaded.
void OnPngError(png_structp png, png_const_charp message) {
    std::string unused;
    const PngLibrary* library = OpenPngLibrary(unused);
    auto* failure = static_cast<PngFailure*>(library->get_error_ptr(png));
    snprintf(failure->message, sizeof failure->message, "%s", message);
    library->longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

}  // namespace

bool WritePngFrame(const std::string& path, const uint8_t* pixels, const uint8_t* dac,
                   std::string& error) {
    const PngLibrary* library = OpenPngLibrary(error);
    if (library == nullptr) return false;
    host_common::FileReplacement replacement;
    if (!replacement.Begin(path, error)) return false;
    // libpng writes through a stream of its own on a copy of the descriptor.
    int copy = dup(replacement.fd());
    FILE* file = copy >= 0 ? fdopen(copy, "wb") : nullptr;
    if (file == nullptr) {
        if (copy >= 0) close(copy);
        error = path + ": " + strerror(errno);
        return false;
    }
    PngFailure failure{};
    png_structp png = library->create_write_struct(PNG_LIBPNG_VER_STRING, &failure, OnPngError,
                                                   OnPngWarning);
    png_infop info = png ? library->create_info_struct(png) : nullptr;
    if (png == nullptr || info == nullptr) {
        library->destroy_write_struct(&png, nullptr);
        fclose(file);
        error = path + ": libpng cannot start";
        return false;
    }
    png_color palette[256];
    png_bytep rows[kHeight];
    if (setjmp(*library->set_longjmp_fn(png, longjmp, sizeof(jmp_buf)))) {
        library->destroy_write_struct(&png, &info);
        fclose(file);
        error = path + ": " + failure.message;
        return false;
    }
    library->init_io(png, file);
    library->set_IHDR(png, info, kWidth, kHeight, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    for (int i = 0; i < 256; ++i)
        palette[i] = png_color{Scale6To8(dac[3 * i]), Scale6To8(dac[3 * i + 1]),
                               Scale6To8(dac[3 * i + 2])};
    library->set_PLTE(png, info, palette, 256);
    for (int y = 0; y < kHeight; ++y) rows[y] = const_cast<png_bytep>(pixels + y * kWidth);
    library->set_rows(png, info, rows);
    library->write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    library->destroy_write_struct(&png, &info);
    if (fclose(file) != 0) {
        error = path + ": cannot be written: " + strerror(errno);
        return false;
    }
    return FinishFrameFile(replacement, error);
}

}  // namespace host::capture
