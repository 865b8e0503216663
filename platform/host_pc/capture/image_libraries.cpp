// Loading libpng and giflib by the sonames the build linked against (PC_PNG_SONAME,
// PC_GIF_SONAME, found by the build in the libraries themselves).
#include "image_libraries.h"

#include <string.h>

#include "host_common/shared_library.h"

#ifndef PC_PNG_SONAME
#error "the build gives PC_PNG_SONAME"
#endif
#ifndef PC_GIF_SONAME
#error "the build gives PC_GIF_SONAME"
#endif

namespace host::capture {
namespace {

template <typename Library>
struct Loaded {
    bool asked = false;
    bool found = false;
    std::string error;
    Library functions{};
};

template <typename Library, int kCount>
const Library* Open(Loaded<Library>& loaded, const char* soname, const char* const (&names)[kCount],
                    std::string& error) {
    static_assert(sizeof(Library) == kCount * sizeof(void*));
    if (!loaded.asked) {
        loaded.asked = true;
        void* functions[kCount];
        loaded.found = host_common::OpenSharedLibrary(soname, names, functions, kCount, loaded.error);
        if (loaded.found) memcpy(&loaded.functions, functions, sizeof functions);
    }
    if (!loaded.found) error = loaded.error;
    return loaded.found ? &loaded.functions : nullptr;
}

}  // namespace

const PngLibrary* OpenPngLibrary(std::string& error) {
#define PC_PNG_NAME(name) "png_" #name,
    static const char* const kNames[] = {PC_PNG_FUNCTIONS(PC_PNG_NAME)};
#undef PC_PNG_NAME
    static Loaded<PngLibrary> loaded;
    return Open(loaded, PC_PNG_SONAME, kNames, error);
}

const GifLibrary* OpenGifLibrary(std::string& error) {
#define PC_GIF_NAME(name) #name,
    static const char* const kNames[] = {PC_GIF_FUNCTIONS(PC_GIF_NAME)};
#undef PC_GIF_NAME
    static Loaded<GifLibrary> loaded;
    return Open(loaded, PC_GIF_SONAME, kNames, error);
}

}  // namespace host::capture
