// The near heap: what the linker script leaves between the end of .bss and the stack.
#include "dos_internal.h"
#include "platform/pc_probe.h"

extern "C" uint8_t __heap_start[], __heap_end[];

NearHeap ProgramNearHeap() {
    return NearHeap{__heap_start, size_t(__heap_end - __heap_start)};
}
