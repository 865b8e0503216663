// The door's reader of the caller's bytes on any input, fed in pieces of any size (the first
// byte chooses them, and whether replies are still awaited): whatever comes, what it keeps
// stays within its bounds.
#include <stdlib.h>

#include "platform/host_pc/door/input_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    host::door::InputParser parser;
    parser.ExpectReplies((data[0] & 0x80) != 0);
    size_t piece = size_t(data[0] & 0x3F) + 1;
    for (size_t at = 1; at < size; at += piece) {
        parser.Feed(data + at, size - at < piece ? size - at : piece);
        if (data[0] & 0x40) parser.Idle();
    }
    parser.Idle();
    const host::door::TerminalReport& report = parser.Report();
    if (report.rows < 0 || report.rows > host::door::InputParser::kLargestCells) abort();
    if (report.columns < 0 || report.columns > host::door::InputParser::kLargestCells) abort();
    if (report.cached.size() > host::door::InputParser::kLargestCacheEntries) abort();
    for (const auto& [name, md5] : report.cached)
        if (name.size() > 128 || md5.size() != 32) abort();
    if (parser.TakeKeys() < 0) abort();
    return 0;
}
