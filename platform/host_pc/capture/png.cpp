// Raw frame dumps and PNG pictures of frames.
#include <errno.h>
#include <png.h>
#include <stdio.h>
#include <string.h>

#include "images.h"
#include "platform/host_pc/vga/vga.h"

namespace host::capture {

using namespace host::vga;

bool WriteRawFrame(const std::string& path, const uint8_t* pixels, const uint8_t* dac,
                   std::string& error) {
    FILE* file = fopen(path.c_str(), "wb");
    if (file == nullptr) {
        error = path + ": " + strerror(errno);
        return false;
    }
    bool written = fwrite(pixels, 1, kFrameBytes, file) == size_t(kFrameBytes) &&
                   fwrite(dac, 1, kDacBytes, file) == size_t(kDacBytes);
    if (fclose(file) != 0) written = false;
    if (!written) error = path + ": cannot be written";
    return written;
}

namespace {

struct PngFailure {
    char message[200];
};

void OnPngError(png_structp png, png_const_charp message) {
    auto* failure = static_cast<PngFailure*>(png_get_error_ptr(png));
    snprintf(failure->message, sizeof failure->message, "%s", message);
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

}  // namespace

bool WritePngFrame(const std::string& path, const uint8_t* pixels, const uint8_t* dac,
                   std::string& error) {
    FILE* file = fopen(path.c_str(), "wb");
    if (file == nullptr) {
        error = path + ": " + strerror(errno);
        return false;
    }
    PngFailure failure{};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, OnPngError,
                                              OnPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (png == nullptr || info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        fclose(file);
        error = path + ": libpng cannot start";
        return false;
    }
    png_color palette[256];
    png_bytep rows[kHeight];
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        fclose(file);
        error = path + ": " + failure.message;
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, kWidth, kHeight, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    for (int i = 0; i < 256; ++i)
        palette[i] = png_color{Scale6To8(dac[3 * i]), Scale6To8(dac[3 * i + 1]),
                               Scale6To8(dac[3 * i + 2])};
    png_set_PLTE(png, info, palette, 256);
    for (int y = 0; y < kHeight; ++y) rows[y] = const_cast<png_bytep>(pixels + y * kWidth);
    png_set_rows(png, info, rows);
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    if (fclose(file) != 0) {
        error = path + ": cannot be written";
        return false;
    }
    return true;
}

}  // namespace host::capture
