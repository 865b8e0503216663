// The near heap: what the linker script leaves between the end of .bss and the stack; and the
// block that files are read through, taken from the same segment (4 KiB of its heap: the heap
// keeps room for a text of the greatest length beside the configuration).
#include "dos_internal.h"
#include "platform/pc_probe.h"

extern "C" uint8_t __heap_start[], __heap_end[];

NearHeap ProgramNearHeap() {
    return NearHeap{__heap_start, size_t(__heap_end - __heap_start)};
}

NearHeap FileBlockMemory() {
    static uint8_t blocks[4096];
    return NearHeap{blocks, sizeof blocks};
}
