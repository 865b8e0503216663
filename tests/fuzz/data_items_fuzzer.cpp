// The data-item reader (ReadDataItem) over any bytes in place of the built-in month names: it
// never reads past them and ends in error 4.
#include <stdlib.h>

#include <vector>

#include "fuzz_machine.h"
#include "generator/console.h"
#include "generator/support_internal.h"

namespace {

struct Input {
    const char* bytes;
    size_t size;
};

void ReadAllItems(void* context) {
    auto* input = static_cast<Input*>(context);
    UseDataText(input->bytes, int32_t(input->size));
    int64_t total = 0;
    for (;;) {
        Text item = ReadDataItem();
        total += item.Length();
        if (total > int64_t(input->size)) abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::StartMachine();
    if (size > 32000) return 0;
    // an exact copy, so that AddressSanitizer sees any byte read beyond the end
    std::vector<char> bytes(data, data + size);
    Input input{bytes.data(), size};
    int error = fuzz::RunTrapped(ReadAllItems, &input);
    RestoreDataText();
    if (error != 4 && error != 14) abort();
    return 0;
}
