// FindLineEnds on the host: one pass of vector compares that finds CR and byte 26 in the same
// loads (SSE2, always there on x86-64), and a portable search for other machines and for tests.
#include <string.h>

#include "line_ends.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace host {
namespace {

// Where the search stands: the start of the current run, and what it has found.
struct Search {
    LineEnds result;
    uint32_t run_start;
    uint16_t wanted;
    uint16_t longest_allowed;

    // Takes the CR at index; false when the search ends here (before it or after it).
    bool TakeCr(uint32_t index, bool& done) {
        uint32_t run = index - run_start;
        if (run > longest_allowed) {
            done = true;
            return false;
        }
        if (run > result.longest_run) result.longest_run = uint16_t(run);
        run_start = index + 1;
        result.next = uint16_t(run_start);
        done = ++result.found == wanted;
        return true;
    }
};

LineEnds Portable(const uint8_t* bytes, uint16_t from, uint16_t count, uint16_t wanted, uint16_t longest_run) {
    Search s{{0, from, 0}, from, wanted, longest_run};
    if (wanted == 0 || from >= count) return s.result;
    const void* mark = memchr(bytes + from, 26, size_t(count - from));
    const uint8_t* end = mark ? static_cast<const uint8_t*>(mark) : bytes + count;
    const uint8_t* next = bytes + from;
    bool done = false;
    while (!done) {
        const void* cr = memchr(next, 13, size_t(end - next));
        if (cr == nullptr) break;
        uint32_t index = uint32_t(static_cast<const uint8_t*>(cr) - bytes);
        s.TakeCr(index, done);
        next = bytes + index + 1;
    }
    return s.result;
}

#if defined(__SSE2__)
// 64 bytes at a time: one bit per byte for CR and one for byte 26; each CR found costs a few
// instructions and no call.
LineEnds Vector(const uint8_t* bytes, uint16_t from, uint16_t count, uint16_t wanted, uint16_t longest_run) {
    Search s{{0, from, 0}, from, wanted, longest_run};
    if (wanted == 0) return s.result;
    const __m128i cr = _mm_set1_epi8(13);
    const __m128i mark = _mm_set1_epi8(26);
    uint32_t i = from;
    while (i < count) {
        uint64_t crs = 0, marks = 0;
        uint32_t width = count - i;
        if (width >= 64) {
            width = 64;
            for (int part = 0; part < 4; ++part) {
                __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i + 16 * part));
                crs |= uint64_t(uint16_t(_mm_movemask_epi8(_mm_cmpeq_epi8(v, cr)))) << (16 * part);
                marks |= uint64_t(uint16_t(_mm_movemask_epi8(_mm_cmpeq_epi8(v, mark)))) << (16 * part);
            }
        } else {
            for (uint32_t k = 0; k < width; ++k) {
                crs |= uint64_t(bytes[i + k] == 13) << k;
                marks |= uint64_t(bytes[i + k] == 26) << k;
            }
        }
        if (marks != 0) crs &= (uint64_t(1) << __builtin_ctzll(marks)) - 1;  // nothing after a 26
        bool done = false;
        while (crs != 0 && !done) {
            s.TakeCr(i + uint32_t(__builtin_ctzll(crs)), done);
            crs &= crs - 1;
        }
        if (done || marks != 0) break;
        i += width;
    }
    return s.result;
}
#endif

LineEndSearch chosen = LineEndSearch::kFastest;

}  // namespace

void UseLineEndSearch(LineEndSearch search) { chosen = search; }

bool VectorLineEndSearchBuilt() {
#if defined(__SSE2__)
    return true;
#else
    return false;
#endif
}

}  // namespace host

LineEnds FindLineEnds(const uint8_t* bytes, uint16_t from, uint16_t count, uint16_t wanted, uint16_t longest_run) {
#if defined(__SSE2__)
    if (host::chosen == host::LineEndSearch::kFastest) return host::Vector(bytes, from, count, wanted, longest_run);
#endif
    return host::Portable(bytes, from, count, wanted, longest_run);
}
