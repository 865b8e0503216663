// The quotes reader (ReadLine, AtEndOfFile) on any file: the lines together never hold more
// bytes than the file, and reading ends in error 62 (or 14, 15).
#include <stdlib.h>

#include "fuzz_machine.h"
#include "generator/console.h"

namespace {

struct Input {
    std::string name;
    size_t size;
};

void ReadAllLines(void* context) {
    auto* input = static_cast<Input*>(context);
    OpenFile(2, TextView(input->name.data(), int32_t(input->name.size())), FileMode::Input);
    int64_t total = 0;
    for (;;) {
        bool at_end = AtEndOfFile(2);
        Text line = ReadLine(2);
        if (at_end) abort();  // the end was announced, yet a line came
        total += line.Length();
        if (total > int64_t(input->size)) abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::StartMachine();
    Input input{fuzz::PutFile("QUOTES.TXT", data, size), size};
    int error = fuzz::RunTrapped(ReadAllLines, &input);
    if (error != 62 && error != 14 && error != 15) abort();
    return 0;
}
