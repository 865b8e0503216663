// FindLineEnds on the host: one pass of vector compares that finds CR and byte 26 in the same
// loads (SSE2, always there on x86-64; AVX2 where the processor has it), and a portable search
// for other machines and for tests.
#include <string.h>

#include "line_ends.h"

#if defined(__x86_64__)
#include <immintrin.h>
#include <sys/platform/x86.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace host::machine {
namespace {

// Where the search stands: the start of the current run, and what it has found.
struct Search {
    LineEnds result;
    uint32_t run_start;
    uint16_t wanted;
    uint16_t longest_allowed;

    // Takes the CR at index, unless its run is too long; done when the search ends there.
    void TakeCr(uint32_t index, bool& done) {
        uint32_t run = index - run_start;
        if (run > longest_allowed) {
            done = true;
            return;
        }
        if (run > result.longest_run) result.longest_run = uint16_t(run);
        run_start = index + 1;
        result.next = uint16_t(run_start);
        done = ++result.found == wanted;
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

// The CRs of a 64-byte step at index, one bit each, up to its first byte 26 (marks: the bits of
// the 26s), one at a time; true when the search ends in this step.
inline bool TakeStepExactly(Search& s, uint32_t index, uint64_t crs, uint64_t marks) {
    if (marks != 0) crs &= (uint64_t(1) << __builtin_ctzll(marks)) - 1;  // nothing after a 26
    bool done = false;
    while (crs != 0 && !done) {
        s.TakeCr(index + uint32_t(__builtin_ctzll(crs)), done);
        crs &= crs - 1;
    }
    return done || marks != 0;
}

// The last bytes, fewer than 64, one at a time.
inline void TakeTail(Search& s, const uint8_t* bytes, uint32_t i, uint32_t count) {
    uint64_t crs = 0, marks = 0;
    for (uint32_t k = 0; k < count - i; ++k) {
        crs |= uint64_t(bytes[i + k] == 13) << k;
        marks |= uint64_t(bytes[i + k] == 26) << k;
    }
    TakeStepExactly(s, i, crs, marks);
}

#if defined(__SSE2__)
// Four 16-byte loads a step; one mask tests a step for byte 26.
namespace sse2 {
inline uint64_t Mask16(__m128i a, __m128i b, __m128i c, __m128i d) {
    return uint64_t(uint16_t(_mm_movemask_epi8(a))) | uint64_t(uint16_t(_mm_movemask_epi8(b))) << 16 |
           uint64_t(uint16_t(_mm_movemask_epi8(c))) << 32 | uint64_t(uint16_t(_mm_movemask_epi8(d))) << 48;
}
#define STEP_CONSTANTS const __m128i cr = _mm_set1_epi8(13), mark = _mm_set1_epi8(26);
#define STEP_MASKS(i, crs, marks)                                                                       \
    const __m128i* p = reinterpret_cast<const __m128i*>(bytes + i);                                     \
    __m128i a = _mm_loadu_si128(p), b = _mm_loadu_si128(p + 1), c = _mm_loadu_si128(p + 2),             \
            d = _mm_loadu_si128(p + 3);                                                                 \
    __m128i ma = _mm_cmpeq_epi8(a, mark), mb = _mm_cmpeq_epi8(b, mark), mc = _mm_cmpeq_epi8(c, mark),   \
            md = _mm_cmpeq_epi8(d, mark);                                                               \
    marks = 0;                                                                                          \
    if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(ma, mb), _mm_or_si128(mc, md))) != 0)               \
        marks = Mask16(ma, mb, mc, md);                                                                 \
    crs = Mask16(_mm_cmpeq_epi8(a, cr), _mm_cmpeq_epi8(b, cr), _mm_cmpeq_epi8(c, cr), _mm_cmpeq_epi8(d, cr));
#include "line_end_steps.inc"
#undef STEP_CONSTANTS
#undef STEP_MASKS
}  // namespace sse2
#endif

#if defined(__x86_64__)
// Two 32-byte loads a step, where the processor has AVX2: the same search compiled for it.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2,bmi,bmi2,lzcnt,popcnt"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2,bmi,bmi2,lzcnt,popcnt")
#endif
namespace avx2 {
#define STEP_CONSTANTS const __m256i cr = _mm256_set1_epi8(13), mark = _mm256_set1_epi8(26);
#define STEP_MASKS(i, crs, marks)                                                                       \
    const __m256i* p = reinterpret_cast<const __m256i*>(bytes + i);                                     \
    __m256i a = _mm256_loadu_si256(p), b = _mm256_loadu_si256(p + 1);                                   \
    __m256i ma = _mm256_cmpeq_epi8(a, mark), mb = _mm256_cmpeq_epi8(b, mark);                           \
    __m256i any = _mm256_or_si256(ma, mb);                                                              \
    marks = 0;                                                                                          \
    if (!_mm256_testz_si256(any, any))                                                                  \
        marks = uint64_t(uint32_t(_mm256_movemask_epi8(ma))) | uint64_t(uint32_t(_mm256_movemask_epi8(mb))) << 32; \
    crs = uint64_t(uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(a, cr)))) |                          \
          uint64_t(uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(b, cr)))) << 32;
#include "line_end_steps.inc"
#undef STEP_CONSTANTS
#undef STEP_MASKS
}  // namespace avx2
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

// As the C library found the processor at start-up: the compiler's own test would ask the
// processor again at every start, and each question is a trap to the host on a virtual machine.
bool HasAvx2() {
    static const bool has = CPU_FEATURE_ACTIVE(AVX2) && CPU_FEATURE_ACTIVE(BMI1) && CPU_FEATURE_ACTIVE(BMI2) &&
                            CPU_FEATURE_ACTIVE(POPCNT);
    return has;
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

}  // namespace host::machine

using namespace host::machine;

LineEnds FindLineEnds(const uint8_t* bytes, uint16_t from, uint16_t count, uint16_t wanted, uint16_t longest_run) {
    if (chosen == LineEndSearch::kFastest) {
#if defined(__x86_64__)
        if (HasAvx2()) return avx2::Steps(bytes, from, count, wanted, longest_run);
#endif
#if defined(__SSE2__)
        return sse2::Steps(bytes, from, count, wanted, longest_run);
#endif
    }
#if defined(__SSE2__)
    if (chosen == LineEndSearch::kSse2) return sse2::Steps(bytes, from, count, wanted, longest_run);
#endif
    return Portable(bytes, from, count, wanted, longest_run);
}
