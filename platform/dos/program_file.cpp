// The program's own executable as tools/mzexe writes it from the link: the 32-byte MZ header
// (two paragraphs, no relocations), then the one loadable segment of tiny.ld from offset 0 up
// to __image_end. So the load image's size, which the header records in e_cp and e_cblp, is
// known when the program is linked; nothing needs to read the header back.
#include "dos_internal.h"

extern "C" uint8_t __image_end[];

namespace {

constexpr uint32_t kMzHeaderBytes = 32;

}  // namespace

ProgramFileLayout ProgramFile() {
    uint32_t bytes = kMzHeaderBytes + uint32_t(reinterpret_cast<uintptr_t>(__image_end));
    return ProgramFileLayout{bytes, bytes};
}
