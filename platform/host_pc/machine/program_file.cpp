// The program's own executable on the host: a Linux executable, whose parts host_common/elf_layout.h
// finds the way the host tools find them. Its load image is what the kernel maps from the file
// (headers, code, data); the debugging information and the section table that the linker puts
// after it are not part of it, and data appended to the executable begins where the file as
// linked ends. Read once from /proc/self/exe, the file the environment names.
#include <fcntl.h>
#include <unistd.h>

#include "host_common/elf_layout.h"
#include "platform/host_pc/board/board.h"

using namespace host::board;

namespace host::machine {
namespace {

ProgramFileLayout ReadOwnLayout() {
    int fd = open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return ProgramFileLayout{0, 0};
    elf::Layout layout;
    std::string error;
    bool read = elf::ReadLayout(
        [fd](uint64_t offset, void* buffer, size_t count) {
            return pread(fd, buffer, count, off_t(offset)) == ssize_t(count);
        },
        layout, error);
    close(fd);
    if (!read || layout.linked_bytes > UINT32_MAX) return ProgramFileLayout{0, 0};
    return ProgramFileLayout{uint32_t(layout.load_image_bytes), uint32_t(layout.linked_bytes)};
}

}  // namespace
}  // namespace host::machine

ProgramFileLayout ProgramFile() {
    host::board::BusAccess();
    static const ProgramFileLayout layout = host::machine::ReadOwnLayout();
    return layout;
}
