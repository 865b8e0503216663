// The fixture of the host PC's unit tests.
#include "test_machine.h"

#include <stdlib.h>
#include <sys/stat.h>

using namespace host::board;
using namespace host::dos;
using namespace host::text_screen;

bool HostMachine::Exists(const std::string& relative) const {
    struct stat st;
    return lstat((folder + "/" + relative).c_str(), &st) == 0;
}

void HostMachine::UseFolderAsCurrent(const std::string& drive_map) {
    host::dos::ResetDrives("/", drive_map.empty() ? nullptr : drive_map.c_str(), folder);
}
