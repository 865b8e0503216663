// The configuration reader (ReadItem) on any file: every item it returns stays within the
// file's bytes, and it ends in error 62 (or 14, 15) rather than running on.
#include <stdlib.h>

#include "fuzz_machine.h"
#include "generator/console.h"

namespace {

struct Input {
    std::string name;
    size_t size;
};

void ReadAllItems(void* context) {
    auto* input = static_cast<Input*>(context);
    OpenFile(1, TextView(input->name.data(), int32_t(input->name.size())), FileMode::Input);
    int64_t total = 0;
    for (;;) {
        Text item = ReadItem(1);
        total += item.Length();
        // an item holds bytes of the file, never more than all of them
        if (total > int64_t(input->size)) abort();
        AtEndOfFile(1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::StartMachine();
    Input input{fuzz::PutFile("CONFIG.CFG", data, size), size};
    int error = fuzz::RunTrapped(ReadAllItems, &input);
    if (error != 62 && error != 14 && error != 15) abort();
    return 0;
}
