// What the compiler expects from a C++ runtime and no library provides in 16-bit real mode:
// the block memory functions (memchr among them, for the readers' scans), the hooks for pure
// virtual calls and static destructors.
// Built with -fno-builtin -fno-tree-loop-distribute-patterns, so that memset does not become a
// call to itself.
#include <stddef.h>
#include <stdint.h>

extern "C" {

// rep movsb and rep stosb with 16-bit SI, DI and CX: every near block lies below 64 KiB.
void* memcpy(void* destination, const void* source, size_t count) {
    void* d = destination;
    asm volatile("rep movsb" : "+D"(d), "+S"(source), "+c"(count) : : "memory");
    return destination;
}

// Overlapping blocks with the destination above the source are copied from the top down.
void* memmove(void* destination, const void* source, size_t count) {
    if (destination <= source || static_cast<const uint8_t*>(source) + count <= destination)
        return memcpy(destination, source, count);
    void* d = static_cast<uint8_t*>(destination) + count - 1;
    const void* s = static_cast<const uint8_t*>(source) + count - 1;
    asm volatile("std\n\trep movsb\n\tcld" : "+D"(d), "+S"(s), "+c"(count) : : "memory");
    return destination;
}

void* memset(void* destination, int value, size_t count) {
    void* d = destination;
    asm volatile("rep stosb" : "+D"(d), "+c"(count) : "a"(value) : "memory");
    return destination;
}

// repne scasb: the reader scans whole blocks for the bytes that end lines at one instruction a
// byte. ZF tells whether the byte was found; DI then stands one past it.
void* memchr(const void* block, int value, size_t count) {
    if (count == 0) return nullptr;
    const uint8_t* p = static_cast<const uint8_t*>(block);
    bool found;
    asm volatile("repne scasb" : "=@ccz"(found), "+D"(p), "+c"(count) : "a"(value) : "memory");
    return found ? const_cast<uint8_t*>(p - 1) : nullptr;
}

int memcmp(const void* a, const void* b, size_t count) {
    auto* p = static_cast<const uint8_t*>(a);
    auto* q = static_cast<const uint8_t*>(b);
    for (size_t i = 0; i < count; ++i)
        if (p[i] != q[i]) return p[i] < q[i] ? -1 : 1;
    return 0;
}

// A pure virtual call is a bug in the program: end it with the status DOS uses for aborts.
[[noreturn]] void __cxa_pure_virtual();

// DOS takes back all memory when the process ends, so static destructors have nothing to give
// back: they are not recorded and never run, on any way out.
int __cxa_atexit(void (*)(void*), void*, void*) { return 0; }
void* __dso_handle = nullptr;

}  // extern "C"

#include "../pc.h"

extern "C" void __cxa_pure_virtual() { DosExit(255); }

// Deleting destructors of classes with virtual destructors refer to these; nothing in the
// programs allocates with new, so nothing is ever given back here.
void operator delete(void*) noexcept {}
void operator delete(void*, size_t) noexcept {}
