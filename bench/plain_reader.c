/* The plain reader of the line-mix benchmark: reads a file in 64 KiB blocks and counts its CR
 * bytes 32 at a time, with no rules beyond that. It is what any line counter must at least do,
 * so sentolar's time is given as a ratio to it. Built by bench/sentolar-speed.py. */
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

typedef uint8_t bytes32 __attribute__((vector_size(32)));

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    int fd = open(argv[1], O_RDONLY);
    if (fd < 0) return 1;
    static uint8_t block[65536] __attribute__((aligned(32)));
    const bytes32 cr = {13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13,
                        13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13};
    uint64_t lines = 0;
    ssize_t n;
    while ((n = read(fd, block, sizeof block)) > 0) {
        ssize_t i = 0;
        for (; i + 32 <= n; i += 32) {
            bytes32 v;
            memcpy(&v, block + i, 32);
            bytes32 hits = (bytes32)(v == cr);
            uint64_t words[4];
            memcpy(words, &hits, 32);
            for (int k = 0; k < 4; ++k) lines += (uint64_t)__builtin_popcountll(words[k]) / 8;
        }
        for (; i < n; ++i) lines += block[i] == 13;
    }
    printf("%llu\n", (unsigned long long)lines);
    return 0;
}
