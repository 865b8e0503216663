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

// Four steps' CR bits, and how many there are.
struct FourSteps {
    uint64_t crs[4];
    uint32_t count;
};

#if defined(__SSE2__)
// Four 16-byte loads a step.
namespace sse2 {
// A movemask of 16 bytes sets only the low 16 bits.
inline uint64_t Mask16(__m128i a, __m128i b, __m128i c, __m128i d) {
    return uint64_t(uint32_t(_mm_movemask_epi8(a))) | uint64_t(uint32_t(_mm_movemask_epi8(b))) << 16 |
           uint64_t(uint32_t(_mm_movemask_epi8(c))) << 32 | uint64_t(uint32_t(_mm_movemask_epi8(d))) << 48;
}
inline uint64_t BitsOf(const uint8_t* at, uint8_t byte) {
    const __m128i* p = reinterpret_cast<const __m128i*>(at);
    const __m128i wanted = _mm_set1_epi8(char(byte));
    return Mask16(_mm_cmpeq_epi8(_mm_loadu_si128(p), wanted), _mm_cmpeq_epi8(_mm_loadu_si128(p + 1), wanted),
                  _mm_cmpeq_epi8(_mm_loadu_si128(p + 2), wanted), _mm_cmpeq_epi8(_mm_loadu_si128(p + 3), wanted));
}
// The CRs of the four steps at at, counted in the vector registers (x86-64 without AVX2 need
// not have POPCNT).
inline FourSteps CrsIn256(const uint8_t* at) {
    const __m128i* p = reinterpret_cast<const __m128i*>(at);
    const __m128i cr = _mm_set1_epi8(13);
    FourSteps four;
    __m128i sums = _mm_setzero_si128();  // at most 16 in each byte
#pragma GCC unroll 4
    for (int step = 0; step < 4; ++step, p += 4) {
        __m128i a = _mm_cmpeq_epi8(_mm_loadu_si128(p), cr), b = _mm_cmpeq_epi8(_mm_loadu_si128(p + 1), cr),
                c = _mm_cmpeq_epi8(_mm_loadu_si128(p + 2), cr), d = _mm_cmpeq_epi8(_mm_loadu_si128(p + 3), cr);
        four.crs[step] = Mask16(a, b, c, d);
        sums = _mm_sub_epi8(sums, _mm_add_epi8(_mm_add_epi8(a, b), _mm_add_epi8(c, d)));
    }
    __m128i halves = _mm_sad_epu8(sums, _mm_setzero_si128());
    four.count = uint32_t(_mm_cvtsi128_si32(halves)) + uint32_t(_mm_extract_epi16(halves, 4));
    return four;
}
// Whether the 256 bytes at at hold a byte 26.
inline bool AnyMarkIn256(const uint8_t* at) {
    const __m128i* p = reinterpret_cast<const __m128i*>(at);
    const __m128i mark = _mm_set1_epi8(26);
    __m128i any = _mm_cmpeq_epi8(_mm_loadu_si128(p), mark);
#pragma GCC unroll 15
    for (int k = 1; k < 16; ++k) any = _mm_or_si128(any, _mm_cmpeq_epi8(_mm_loadu_si128(p + k), mark));
    return _mm_movemask_epi8(any) != 0;
}
// Counted in the register: a call per step would cost more than the step.
inline uint32_t CrCount(uint64_t bits) {
    bits -= (bits >> 1) & 0x5555555555555555u;
    bits = (bits & 0x3333333333333333u) + ((bits >> 2) & 0x3333333333333333u);
    bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    return uint32_t((bits * 0x0101010101010101u) >> 56);
}
// Both 64 for no bits at all, as the instructions of BMI give them.
inline uint32_t TrailingZeros(uint64_t bits) {
    return uint32_t(__builtin_ctzll(bits | (uint64_t(1) << 63))) + uint32_t(bits == 0);
}
inline uint32_t LeadingZeros(uint64_t bits) { return uint32_t(__builtin_clzll(bits | 1)) + uint32_t(bits == 0); }
#include "line_end_steps.inc"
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
inline uint64_t BitsOf(const uint8_t* at, uint8_t byte) {
    const __m256i* p = reinterpret_cast<const __m256i*>(at);
    const __m256i wanted = _mm256_set1_epi8(char(byte));
    return uint64_t(uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_loadu_si256(p), wanted)))) |
           uint64_t(uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_loadu_si256(p + 1), wanted)))) << 32;
}
inline uint32_t CrCount(uint64_t bits) { return uint32_t(_mm_popcnt_u64(bits)); }
inline FourSteps CrsIn256(const uint8_t* at) {
    FourSteps four{{BitsOf(at, 13), BitsOf(at + 64, 13), BitsOf(at + 128, 13), BitsOf(at + 192, 13)}, 0};
    four.count = CrCount(four.crs[0]) + CrCount(four.crs[1]) + CrCount(four.crs[2]) + CrCount(four.crs[3]);
    return four;
}
inline bool AnyMarkIn256(const uint8_t* at) {
    const __m256i* p = reinterpret_cast<const __m256i*>(at);
    const __m256i mark = _mm256_set1_epi8(26);
    __m256i any = _mm256_cmpeq_epi8(_mm256_loadu_si256(p), mark);
#pragma GCC unroll 7
    for (int k = 1; k < 8; ++k) any = _mm256_or_si256(any, _mm256_cmpeq_epi8(_mm256_loadu_si256(p + k), mark));
    return !_mm256_testz_si256(any, any);
}
// Both 64 for no bits at all.
inline uint32_t TrailingZeros(uint64_t bits) { return uint32_t(_tzcnt_u64(bits)); }
inline uint32_t LeadingZeros(uint64_t bits) { return uint32_t(_lzcnt_u64(bits)); }
#include "line_end_steps.inc"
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
                            CPU_FEATURE_ACTIVE(POPCNT) && CPU_FEATURE_ACTIVE(LZCNT);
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
