// Files through DOS: int 21h AH=3Ch create, 3Dh open, 3Eh close, 3Fh read, 40h write,
// 41h delete, 42h seek, 43h attributes, 44h device information, 56h rename, 57h date and time,
// 5Ah create unique, 1Ah set the DTA and 4Eh find first. Carry set means AX holds the error code.
//
// 3Ch: CX = attributes, DS:DX = name -> AX = handle      3Dh: AL = access, DS:DX -> AX = handle
// 3Eh: BX = handle                                       3Fh/40h: BX, CX = count, DS:DX -> AX
// 42h: AL = origin, BX, CX:DX = offset -> DX:AX          4Eh: CX = attributes, DS:DX = pattern
// 41h: DS:DX = name                                      43h AL=00h: DS:DX = name -> CX
// 44h AL=00h: BX = handle -> DX                          56h: DS:DX = old name, ES:DI = new
// 5Ah: CX = attributes, DS:DX = directory ending in '\' -> AX = handle, the name appended
#include "dos_internal.h"
#include "platform/pc_probe.h"

using dos::DosFailure;
using dos::NearOffset;

uint16_t DosCreateFile(const char* name, uint16_t attributes, uint16_t& handle) {
    uint16_t ax = 0x3C00;
    bool failed;
    asm volatile("int $0x21"
                 : "=@ccc"(failed), "+a"(ax)
                 : "c"(attributes), "d"(NearOffset(name))
                 : "memory");
    if (failed) return DosFailure(ax);
    handle = ax;
    return 0;
}

uint16_t DosOpenFile(const char* name, uint8_t access_mode, uint16_t& handle) {
    uint16_t ax = uint16_t(0x3D00 | access_mode);
    bool failed;
    asm volatile("int $0x21" : "=@ccc"(failed), "+a"(ax) : "d"(NearOffset(name)) : "memory");
    if (failed) return DosFailure(ax);
    handle = ax;
    return 0;
}

uint16_t DosCloseFile(uint16_t handle) {
    uint16_t ax = 0x3E00;
    bool failed;
    asm volatile("int $0x21" : "=@ccc"(failed), "+a"(ax) : "b"(handle) : "memory");
    return failed ? DosFailure(ax) : 0;
}

uint16_t DosReadFile(uint16_t handle, void* buffer, uint16_t count, uint16_t& count_read) {
    uint16_t ax = 0x3F00;
    bool failed;
    asm volatile("int $0x21"
                 : "=@ccc"(failed), "+a"(ax)
                 : "b"(handle), "c"(count), "d"(NearOffset(buffer))
                 : "memory");
    count_read = failed ? 0 : ax;
    return failed ? DosFailure(ax) : 0;
}

uint16_t DosWriteFile(uint16_t handle, const void* buffer, uint16_t count,
                      uint16_t& count_written) {
    uint16_t ax = 0x4000;
    bool failed;
    asm volatile("int $0x21"
                 : "=@ccc"(failed), "+a"(ax)
                 : "b"(handle), "c"(count), "d"(NearOffset(buffer))
                 : "memory");
    count_written = failed ? 0 : ax;
    return failed ? DosFailure(ax) : 0;
}

uint16_t DosSeekFile(uint16_t handle, uint8_t origin, int32_t offset, uint32_t& position) {
    uint16_t ax = uint16_t(0x4200 | origin);
    uint16_t dx = uint16_t(offset);
    bool failed;
    asm volatile("int $0x21"
                 : "=@ccc"(failed), "+a"(ax), "+d"(dx)
                 : "b"(handle), "c"(uint16_t(uint32_t(offset) >> 16))
                 : "memory");
    if (failed) return DosFailure(ax);
    position = (uint32_t(dx) << 16) | ax;
    return 0;
}

uint16_t DosDeleteFile(const char* name) {
    uint16_t ax = 0x4100;
    bool failed;
    asm volatile("int $0x21" : "=@ccc"(failed), "+a"(ax) : "d"(NearOffset(name)) : "memory");
    return failed ? DosFailure(ax) : 0;
}

uint16_t DosGetFileAttributes(const char* name, uint16_t& attributes) {
    uint16_t ax = 0x4300;
    uint16_t cx = 0;
    bool failed;
    asm volatile("int $0x21"
                 : "=@ccc"(failed), "+a"(ax), "+c"(cx)
                 : "d"(NearOffset(name))
                 : "memory");
    if (failed) return DosFailure(ax);
    attributes = cx;
    return 0;
}

uint16_t DosGetDeviceInformation(uint16_t handle, uint16_t& information) {
    uint16_t ax = 0x4400;
    uint16_t dx = 0;
    bool failed;
    asm volatile("int $0x21" : "=@ccc"(failed), "+a"(ax), "+d"(dx) : "b"(handle) : "memory");
    if (failed) return DosFailure(ax);
    information = dx;
    return 0;
}

// ES is DS in the tiny model, so ES:DI reaches the new name as DS:DI would.
uint16_t DosRenameFile(const char* old_name, const char* new_name) {
    uint16_t ax = 0x5600;
    bool failed;
    asm volatile("int $0x21"
                 : "=@ccc"(failed), "+a"(ax)
                 : "d"(NearOffset(old_name)), "D"(NearOffset(new_name))
                 : "memory");
    return failed ? DosFailure(ax) : 0;
}

uint16_t DosCreateUniqueFile(char* path, uint16_t attributes, uint16_t& handle) {
    uint16_t ax = 0x5A00;
    bool failed;
    asm volatile("int $0x21"
                 : "=@ccc"(failed), "+a"(ax)
                 : "c"(attributes), "d"(NearOffset(path))
                 : "memory");
    if (failed) return DosFailure(ax);
    handle = ax;
    return 0;
}

namespace {

// The disk transfer area that AH=4Eh fills. The program's own, so that the default one at
// PSP:80h, which holds the command tail, is never overwritten.
struct FindArea {
    uint8_t reserved[21];
    uint8_t attributes;
    uint16_t time;
    uint16_t date;
    uint32_t size_bytes;
    char name[13];
} __attribute__((packed));
static_assert(sizeof(FindArea) == 43, "the DTA of find first is 43 bytes");

FindArea Found;

}  // namespace

uint16_t DosFindFirst(const char* pattern, uint16_t attributes, DosFindResult& result) {
    asm volatile("int $0x21" : : "a"(uint16_t(0x1A00)), "d"(NearOffset(&Found)) : "memory");
    uint16_t ax = 0x4E00;
    bool failed;
    asm volatile("int $0x21"
                 : "=@ccc"(failed), "+a"(ax)
                 : "c"(attributes), "d"(NearOffset(pattern))
                 : "memory");
    if (failed) return DosFailure(ax);
    result.attributes = Found.attributes;
    result.time = Found.time;
    result.date = Found.date;
    result.size_bytes = Found.size_bytes;
    for (int i = 0; i < 13; ++i) result.name[i] = Found.name[i];
    result.name[12] = 0;
    return 0;
}

// 5700h: BX = handle -> CX = time, DX = date; the size from a seek to the end, then back.
uint16_t DosGetFileStamp(uint16_t handle, DosFileStamp& stamp) {
    stamp = DosFileStamp{};
    uint16_t ax = 0x5700;
    uint16_t cx = 0, dx = 0;
    bool failed;
    asm volatile("int $0x21" : "=@ccc"(failed), "+a"(ax), "+c"(cx), "+d"(dx) : "b"(handle) : "memory");
    if (failed) return DosFailure(ax);
    stamp.time = cx;
    stamp.date = dx;
    uint32_t here = 0, end = 0;
    if (uint16_t error = DosSeekFile(handle, kDosSeekCurrent, 0, here)) return error;
    if (uint16_t error = DosSeekFile(handle, kDosSeekEnd, 0, end)) return error;
    stamp.size_bytes = end;
    return DosSeekFile(handle, kDosSeekSet, int32_t(here), here);
}
