// CRC-32 on the host: 64 bytes a step with carry-less multiplication (PCLMULQDQ) where the
// processor has it, with the register the portable steps give.
//
// Why folding gives the same register. Read little-endian into a 128-bit register, 16 bytes of
// the message are a polynomial whose bit k is the coefficient of x^(127 - k), the first bit read
// the highest. From the register 0 the CRC of a message M is M x^32 mod P, so any message
// congruent to M modulo P gives the same register; and the register crc carried over M is the
// register from 0 over M with crc added to its first four bytes. A block A followed, d bits
// later, by more of the message counts as A x^d, and with A = H x^64 + L:
//
//   A x^d = H x^(d + 64) + L x^d  =  H (x^(d + 31) mod P) x^33 + L (x^(d - 33) mod P) x^33  (mod P)
//
// Each term is one carry-less product of a 64-bit half and a 32-bit constant: the product of
// two reflected 64-bit values is their polynomial product times x, and a constant in the low
// 32 bits of its operand stands for itself times x^32. Four registers fold 512 bits on each
// step, then into one; the portable steps take its 16 bytes from 0, and the last bytes.
#include "host_common/crc32_folding.h"

#include "intro/crc32.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace host::crc32 {
namespace {

constexpr uint32_t kPolynomial = 0xEDB88320;

// x^n mod P, reflected as the register holds it: bit 31 is x^0.
constexpr uint64_t XPowerModP(int n) {
    uint32_t r = 0x80000000;
    for (int i = 0; i < n; ++i) r = (r & 1) ? (r >> 1) ^ kPolynomial : r >> 1;
    return r;
}

#if defined(__x86_64__)
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("pclmul"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("pclmul")
#endif

// The folds over d bits: the constant for the high half in the low lane, the low half's in the
// high lane.
template <int d>
__m128i FoldBy() {
    constexpr uint64_t kHigh = XPowerModP(d + 31), kLow = XPowerModP(d - 33);
    return _mm_set_epi64x(int64_t(kLow), int64_t(kHigh));
}

// a carried d bits on (by the constants of FoldBy<d>) and added to next.
__m128i Fold(__m128i a, __m128i by, __m128i next) {
    __m128i high = _mm_clmulepi64_si128(a, by, 0x00);
    __m128i low = _mm_clmulepi64_si128(a, by, 0x11);
    return _mm_xor_si128(_mm_xor_si128(high, low), next);
}

__m128i Load(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

// At least 64 bytes.
uint32_t Folded(uint32_t crc, const uint8_t* p, uint16_t count) {
    const __m128i by512 = FoldBy<512>(), by128 = FoldBy<128>();
    __m128i x0 = _mm_xor_si128(Load(p), _mm_cvtsi32_si128(int(crc)));
    __m128i x1 = Load(p + 16), x2 = Load(p + 32), x3 = Load(p + 48);
    for (p += 64, count = uint16_t(count - 64); count >= 64; p += 64, count = uint16_t(count - 64)) {
        x0 = Fold(x0, by512, Load(p));
        x1 = Fold(x1, by512, Load(p + 16));
        x2 = Fold(x2, by512, Load(p + 32));
        x3 = Fold(x3, by512, Load(p + 48));
    }
    __m128i x = Fold(Fold(Fold(x0, by128, x1), by128, x2), by128, x3);
    for (; count >= 16; p += 16, count = uint16_t(count - 16)) x = Fold(x, by128, Load(p));
    uint8_t folded[16];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(folded), x);
    return Crc32CarrySliced(Crc32CarrySliced(0, folded, 16), p, count);
}

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
#endif

}  // namespace

bool Folds() {
#if defined(__x86_64__)
    static const bool has = __builtin_cpu_supports("pclmul");
    return has;
#else
    return false;
#endif
}

}  // namespace host::crc32

// Below 64 bytes the portable steps are as quick.
uint32_t Crc32Carry(uint32_t crc, const uint8_t* bytes, uint16_t count) {
#if defined(__x86_64__)
    if (count >= 64 && host::crc32::Folds()) return host::crc32::Folded(crc, bytes, count);
#endif
    return Crc32CarrySliced(crc, bytes, count);
}
