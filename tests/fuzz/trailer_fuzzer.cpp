// The intro's trailer loader on any file, with the trailer at any offset (the first two bytes
// choose it): what it loads never passes the file's bytes, the scroll text's capacity or the
// length field.
#include <stdlib.h>

#include "fuzz_machine.h"
#include "intro/trailer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::StartMachine();
    std::string name = fuzz::PutFile("INTRO.EXE", data, size);
    uint32_t offset = size >= 2 ? uint32_t(data[0] | data[1] << 8) % uint32_t(size + 1) : 0;
    LoadScrollTextFrom(name.c_str(), offset);
    if (ScrollTextLength > kScrollTextCapacity || ScrollTextLength > ScrollTextLengthField) abort();
    if (ScrollTextLength > 0 && offset + 2 + ScrollTextLength > size) abort();
    return 0;
}
