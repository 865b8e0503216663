// The fresh PC of the host-side tests.
#include "fresh_pc.h"

#include <stdlib.h>

#include "platform/host_pc/dos/dos.h"
#include "scratch_files.h"

using namespace host::board;
using namespace host::dos;

void FreshPc::SetUp() {
    std::string name = std::string("/tmp/") + folder_prefix_ + "_XXXXXX";
    ASSERT_NE(mkdtemp(name.data()), nullptr);
    folder = name;
    std::string program = program_;
    char* argv[] = {program.data(), nullptr};
    host::board::InitMachine(1, argv);
    host::dos::ResetDrives("/", nullptr, folder);
}

void FreshPc::TearDown() { RemoveHostTree(folder); }

void FreshPc::Make(const std::string& relative, const std::string& content, int mode) {
    MakeHostEntry(folder + "/" + relative, content, mode);
    // A run keeps the listings of the folders it has looked in; a test's new entry is meant to
    // be seen.
    ForgetFolderListings();
}

std::string FreshPc::Contents(const std::string& relative) const { return ReadHostFile(folder + "/" + relative); }

std::string FreshPc::DosFolder() const { return host::dos::DosFormOfHostPath(folder); }
