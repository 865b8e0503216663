// The fixture of the host PC's unit tests.
#include "test_machine.h"

#include <stdlib.h>
#include <sys/stat.h>

void HostMachine::SetUp() {
    char name[] = "/tmp/Host_XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    folder = name;
    char program[] = "probe";
    char* argv[] = {program, nullptr};
    host::InitMachine(1, argv);
    UseFolderAsCurrent();
}

void HostMachine::TearDown() { RemoveHostTree(folder); }

void HostMachine::Make(const std::string& relative, const std::string& content, int mode) {
    MakeHostEntry(folder + "/" + relative, content, mode);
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
