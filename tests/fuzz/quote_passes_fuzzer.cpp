// The two passes over the quotes file, count and fetch, against ReadLine line by line: the
// count is the number of lines ReadLine gives, and the fetch of a line (from the remembered line
// starts) is that line, with each vector search and the portable one alike. The input is spread
// into a file with long runs, so that lines reach the text limit and the 60 KiB block edges:
// byte 255, then n and v, stands for (n + 1) x 128 bytes v.
#include <stdlib.h>

#include <string>
#include <vector>

#include "fuzz_machine.h"
#include "generator/quotes.h"
#include "generator/run_values.h"
#include "platform/host_pc/machine/line_ends.h"

using namespace host::machine;

namespace {

constexpr size_t kLargestFile = 400000;

struct Passes {
    std::string name;
    std::vector<std::string> lines;  // by ReadLine
    int32_t count = 0;
    int32_t index = 0;
    std::string chosen;
};

void ReadEveryLine(void* context) {
    auto* p = static_cast<Passes*>(context);
    OpenFile(1, TextView(p->name.data(), int32_t(p->name.size())), FileMode::Input);
    while (!AtEndOfFile(1)) {
        Text line = ReadLine(1);
        p->lines.emplace_back(line.Data() ? line.Data() : "", size_t(line.Length()));
    }
}

void Count(void* context) {
    auto* p = static_cast<Passes*>(context);
    RunValues values;
    HoldRunValues(values);
    values.QuoteFileName = Text(p->name.data(), int32_t(p->name.size()));
    CountQuotes();
    p->count = values.QuoteCount;
}

void Fetch(void* context) {
    auto* p = static_cast<Passes*>(context);
    RunValues values;
    HoldRunValues(values);
    values.QuoteFileName = Text(p->name.data(), int32_t(p->name.size()));
    values.QuoteCount = p->count;
    values.QuoteIndex = p->index;
    FetchQuote();
    p->chosen.assign(values.ChosenQuote.Data() ? values.ChosenQuote.Data() : "", size_t(values.ChosenQuote.Length()));
}

std::string Spread(const uint8_t* data, size_t size) {
    std::string bytes;
    for (size_t i = 0; i < size && bytes.size() < kLargestFile; ++i) {
        if (data[i] == 255 && i + 2 < size) {
            bytes.append(size_t(data[i + 1] + 1) * 128, char(data[i + 2]));
            i += 2;
        } else {
            bytes += char(data[i]);
        }
    }
    if (bytes.size() > kLargestFile) bytes.resize(kLargestFile);
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::StartMachine();
    std::string bytes = Spread(data, size);
    Passes passes;
    passes.name = fuzz::PutFile("QUOTES.TXT", reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    int read_error = fuzz::RunTrapped(ReadEveryLine, &passes);
    if (read_error != 0 && read_error != 14 && read_error != 15) abort();
    size_t longest = 0;
    for (const std::string& line : passes.lines) longest = line.size() > longest ? line.size() : longest;
    for (host::machine::LineEndSearch search :
         {LineEndSearch::kFastest, LineEndSearch::kSse2, LineEndSearch::kPortable}) {
        host::machine::UseLineEndSearch(search);
        int count_error = fuzz::RunTrapped(Count, &passes);
        if (read_error == 15 && count_error != 15) abort();
        if (read_error == 14 && count_error != 14 && count_error != 15) abort();
        if (read_error != 0) continue;
        if (count_error != 0 || passes.count != int32_t(passes.lines.size())) abort();
        // The first and last lines, one past them, both sides of the remembered starts (every 256
        // lines at first), and two lines the input picks.
        int32_t n = passes.count;
        std::vector<int32_t> indexes = {1, n, n + 1, n / 2 + 1, 255, 256, 257, 258, 513, 1025};
        if (size > 1) indexes.push_back(1 + int32_t((data[0] << 8 | data[1]) % (n + 1)));
        if (size > 3) indexes.push_back(1 + int32_t((data[2] << 8 | data[3]) % (n + 1)));
        for (int32_t index : indexes) {
            if (index < 1 || index > n + 1) continue;
            passes.index = index;
            passes.chosen = "?";
            int fetch_error = fuzz::RunTrapped(Fetch, &passes);
            bool exists = index <= n;
            const std::string expected = exists ? passes.lines[size_t(index - 1)] : "";
            if (expected.size() > 79) {
                if (fetch_error != 5) abort();
                continue;
            }
            // Holding the quote, a later line near the text limit may no longer fit (14).
            if (fetch_error == 14 && longest > 30000) continue;
            if (fetch_error != 0 || passes.chosen != expected) abort();
        }
    }
    host::machine::UseLineEndSearch(host::machine::LineEndSearch::kFastest);
    return 0;
}
