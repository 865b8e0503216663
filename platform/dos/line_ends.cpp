// FindLineEnds on DOS: repne scasb finds each CR in turn, a string instruction per line and no
// call; byte 26 is then looked for once, only over the bytes the lines found cover.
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

// The CRs of bytes[from, count), taken as if no byte 26 were there.
LineEnds CountCrs(const uint8_t* bytes, uint16_t from, uint16_t count, uint16_t wanted, uint16_t longest_run) {
    LineEnds result{0, from, 0};
    uint16_t run_start = from;
    while (result.found < wanted) {
        uint16_t cr = ScanFor(bytes, run_start, count, 13);
        if (cr == count) break;
        uint16_t run = uint16_t(cr - run_start);
        if (run > longest_run) break;
        if (run > result.longest_run) result.longest_run = run;
        run_start = uint16_t(cr + 1);
        result.next = run_start;
        ++result.found;
    }
    return result;
}

}  // namespace

LineEnds FindLineEnds(const uint8_t* bytes, uint16_t from, uint16_t count, uint16_t wanted, uint16_t longest_run) {
    LineEnds result = CountCrs(bytes, from, count, wanted, longest_run);
    // A byte 26 among the lines found ends the range there: counted again up to it (rare).
    uint16_t mark = ScanFor(bytes, from, result.next, 26);
    if (mark < result.next) result = CountCrs(bytes, from, mark, wanted, longest_run);
    return result;
}
