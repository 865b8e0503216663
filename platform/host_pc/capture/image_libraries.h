// libpng and giflib, opened when a capture first asks for a PNG or a GIF rather than linked to
// the program: a run that writes neither starts without them (and without the zlib they bring).
#pragma once

#include <gif_lib.h>
#include <png.h>

#include <string>

// The functions of each library that capture/ calls, by their names without the prefix.
#define PC_PNG_FUNCTIONS(X)                                                                   \
    X(create_write_struct) X(create_info_struct) X(destroy_write_struct) X(get_error_ptr)     \
    X(longjmp) X(set_longjmp_fn) X(init_io) X(set_IHDR) X(set_PLTE) X(set_rows) X(write_png)
#define PC_GIF_FUNCTIONS(X)                                                                   \
    X(EGifOpenFileHandle) X(EGifCloseFile) X(EGifSetGifVersion) X(EGifPutScreenDesc)          \
    X(EGifPutExtensionLeader) X(EGifPutExtensionBlock) X(EGifPutExtensionTrailer)             \
    X(EGifPutExtension) X(EGifPutImageDesc) X(EGifPutLine) X(EGifGCBToExtension)              \
    X(GifMakeMapObject) X(GifFreeMapObject) X(GifErrorString)

namespace host::capture {

struct PngLibrary {
#define PC_PNG_POINTER(name) decltype(&::png_##name) name;
    PC_PNG_FUNCTIONS(PC_PNG_POINTER)
#undef PC_PNG_POINTER
};

struct GifLibrary {
#define PC_GIF_POINTER(name) decltype(&::name) name;
    PC_GIF_FUNCTIONS(PC_GIF_POINTER)
#undef PC_GIF_POINTER
};

// The library, loaded on the first call; null, with `error` naming what is missing, when it
// cannot be loaded. Asked again, each answers as it did the first time.
const PngLibrary* OpenPngLibrary(std::string& error);
const GifLibrary* OpenGifLibrary(std::string& error);

}  // namespace host::capture
