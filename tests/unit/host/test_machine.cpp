// The fixture of the host PC's unit tests.
#include "test_machine.h"

#include <fcntl.h>
#include <ftw.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace {

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) { return remove(path); }

}  // namespace

std::string ReadHostFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void HostMachine::SetUp() {
    char name[] = "/tmp/Host_XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    folder = name;
    char program[] = "probe";
    char* argv[] = {program, nullptr};
    host::InitMachine(1, argv);
    UseFolderAsCurrent();
}

void HostMachine::TearDown() { nftw(folder.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS); }

void HostMachine::Make(const std::string& relative, const std::string& content, int mode) {
    std::string path = folder + "/" + relative;
    if (!relative.empty() && relative.back() == '/') {
        ASSERT_EQ(mkdir(path.c_str(), 0755), 0) << path;
        return;
    }
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0) << path;
    ASSERT_EQ(write(fd, content.data(), content.size()), ssize_t(content.size()));
    close(fd);
    chmod(path.c_str(), mode_t(mode));
}

std::string HostMachine::Contents(const std::string& relative) const { return ReadHostFile(folder + "/" + relative); }

bool HostMachine::Exists(const std::string& relative) const {
    struct stat st;
    return lstat((folder + "/" + relative).c_str(), &st) == 0;
}

std::string HostMachine::DosFolder() const { return host::DosFormOfHostPath(folder); }

void HostMachine::UseFolderAsCurrent(const std::string& drive_map) {
    host::ResetDrives("/", drive_map.empty() ? nullptr : drive_map.c_str(), folder);
}
