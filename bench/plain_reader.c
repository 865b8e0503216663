/* The plain reader of the line-mix benchmark: reads a file in 64 KiB blocks and counts its CR
 * bytes 32 at a time (two SSE2 compares and a population count), with no rule beyond that. It
 * is what any line counter must at least do, so sentolar's time is given as a ratio to it.
 * Built by bench/sentolar-speed.py. */
#include <emmintrin.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    int fd = open(argv[1], O_RDONLY);
    if (fd < 0) return 1;
    static uint8_t block[65536] __attribute__((aligned(32)));
    const __m128i cr = _mm_set1_epi8(13);
    uint64_t lines = 0;
    ssize_t n;
    while ((n = read(fd, block, sizeof block)) > 0) {
        ssize_t i = 0;
        for (; i + 32 <= n; i += 32) {
            __m128i a = _mm_loadu_si128((const __m128i*)(block + i));
            __m128i b = _mm_loadu_si128((const __m128i*)(block + i + 16));
            uint32_t mask = (uint32_t)_mm_movemask_epi8(_mm_cmpeq_epi8(a, cr)) |
                            (uint32_t)_mm_movemask_epi8(_mm_cmpeq_epi8(b, cr)) << 16;
            lines += (uint64_t)__builtin_popcount(mask);
        }
        for (; i < n; ++i) lines += block[i] == 13;
    }
    printf("%llu\n", (unsigned long long)lines);
    return 0;
}
