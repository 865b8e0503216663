// The fuzz targets' host PC (see fuzz_machine.h).
#include "fuzz_machine.h"

#include <setjmp.h>
#include <stdlib.h>
#include <unistd.h>

#include <fcntl.h>

#include <filesystem>

#include "platform/host_pc/dos/dos.h"

namespace fuzz {
namespace {

std::string scratch;
jmp_buf* trap_target = nullptr;

}  // namespace

void RemoveScratch() { std::filesystem::remove_all(scratch); }

void StartMachine() {
    if (!scratch.empty()) return;
    // In memory where there is such a folder: the targets write their input as a file each run.
    std::string name = access("/dev/shm", W_OK) == 0 ? "/dev/shm/fuzz_XXXXXX" : "/tmp/fuzz_XXXXXX";
    if (!mkdtemp(name.data())) abort();
    scratch = name;
    atexit(RemoveScratch);
    char program[] = "fuzz";
    char* argv[] = {program, nullptr};
    host::board::InitMachine(1, argv);
    host::dos::ResetDrives(scratch, nullptr, scratch);
}

const std::string& ScratchFolder() { return scratch; }

std::string PutFile(const char* name, const uint8_t* data, size_t size) {
    std::string path = scratch + "/" + name;
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) abort();
    for (size_t done = 0; done < size;) {
        ssize_t n = write(fd, data + done, size - done);
        if (n <= 0) abort();
        done += size_t(n);
    }
    close(fd);
    return std::string("C:\\") + name;
}

}  // namespace fuzz

// The generator's side: its error trap, whose handler jumps back to RunTrapped.
#include "generator/console.h"
#include "generator/support_internal.h"

using namespace host::board;
using namespace host::dos;

namespace fuzz {
namespace {

void BackToRun() { longjmp(*trap_target, 1); }

}  // namespace

int RunTrapped(void (*action)(void* context), void* context) {
    jmp_buf target;
    trap_target = &target;
    SetErrorHandler(BackToRun);
    int error = 0;
    if (setjmp(target) == 0) action(context);
    else error = ErrorNumber;
    trap_target = nullptr;
    CloseAllFiles();
    ResetTextMemory();
    return error;
}

}  // namespace fuzz
