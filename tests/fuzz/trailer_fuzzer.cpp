// The intro's trailer loader on any file as its own executable: what it loads never passes the
// file's bytes, the scroll text's capacity or the length field.
#include <stdlib.h>

#include "fuzz_machine.h"
#include "intro/trailer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::StartMachine();
    std::string name = fuzz::PutFile("INTRO.EXE", data, size);
    LoadScrollTextFrom(name.c_str());
    if (ScrollTextLength > kScrollTextCapacity || ScrollTextLength > ScrollTextLengthField) abort();
    if (ScrollTextLength > 0 && TrailerOffset + 2 + ScrollTextLength > size) abort();
    return 0;
}
