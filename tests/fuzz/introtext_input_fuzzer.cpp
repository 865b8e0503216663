// introtext's inputs: any bytes as an intro executable (load image, stamp, trailer) and as the
// UTF-8 text to store.
#include <stdlib.h>

#include <string>

#include "host_common/cp437.h"
#include "tools/intro_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tools::IntroFile file;
    file.path = "INTRO";
    file.bytes.assign(data, data + size);
    std::string layout_error;
    if (tools::FindImageLayout(file, layout_error) && file.trailer_offset <= file.bytes.size()) {
        std::string error;
        tools::CheckStamp(file, error);
        tools::Trailer trailer = tools::ReadTrailer(file);
        if (trailer.text.size() > tools::kMaxScrollTextBytes ||
            trailer.text.size() > file.bytes.size() - file.trailer_offset)
            abort();
    }
    std::string text, error;
    if (cp437::FromUtf8(std::string(reinterpret_cast<const char*>(data), size), text, error)) {
        if (text.size() > size) abort();  // one byte per character at most
        if (cp437::ToUtf8(text).size() > 3 * text.size()) abort();
    }
    return 0;
}
