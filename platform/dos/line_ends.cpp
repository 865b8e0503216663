// FindLineEnds on DOS: repne scasb finds the first byte 26 of the range, then each CR in turn,
// a string instruction per line and no call.
#include "platform/pc.h"

namespace {

// The index of the first byte equal to value in bytes[from, count), or count. DS = ES here.
inline uint16_t ScanFor(const uint8_t* bytes, uint16_t from, uint16_t count, uint8_t value) {
    if (from >= count) return count;
    const uint8_t* at = bytes + from;
    uint32_t left = uint32_t(count - from);
    bool found;
    asm("cld\n\trepne scasb" : "+D"(at), "+c"(left), "=@ccz"(found) : "a"(value) : "cc", "memory");
    return found ? uint16_t(at - bytes - 1) : count;
}

}  // namespace

LineEnds FindLineEnds(const uint8_t* bytes, uint16_t from, uint16_t count, uint16_t wanted, uint16_t longest_run) {
    LineEnds result{0, from, 0};
    uint16_t stop = ScanFor(bytes, from, count, 26);
    uint16_t run_start = from;
    while (result.found < wanted) {
        uint16_t cr = ScanFor(bytes, run_start, stop, 13);
        if (cr == stop) break;
        uint16_t run = uint16_t(cr - run_start);
        if (run > longest_run) break;
        if (run > result.longest_run) result.longest_run = run;
        run_start = uint16_t(cr + 1);
        result.next = run_start;
        ++result.found;
    }
    return result;
}
