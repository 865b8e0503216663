// I/O ports: in al, dx; out dx, al; rep outsb from DS:SI for runs such as a DAC palette block.
#include "dos_internal.h"

uint8_t PortIn8(uint16_t port) {
    uint8_t value;
    asm volatile("inb %%dx, %%al" : "=a"(value) : "d"(port));
    return value;
}

void PortOut8(uint16_t port, uint8_t value) {
    asm volatile("outb %%al, %%dx" : : "a"(value), "d"(port));
}

void PortOutRun8(uint16_t port, const void* data, uint16_t count) {
    uint16_t offset = dos::NearOffset(data);
    asm volatile("rep outsb" : "+S"(offset), "+c"(count) : "d"(port) : "memory");
}
