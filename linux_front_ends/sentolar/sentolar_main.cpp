// sentolar on Linux: the program on the host PC, with its front end before and after the run.
#include <malloc.h>

#include "sentolar_front_end.h"
#include "platform/host_pc/machine/front_end.h"

using namespace host::dos;
using namespace host::machine;

namespace {

// What went wrong in one line, then the hints, on standard error; the files are looked at with
// the directories the run started with.
void AccountForRun(uint8_t status) {
    using namespace sentolar_host;
    RestoreDosDirectories();
    RunStory story = GatherRunStory();
    std::string line = ExplainRun(story, status, WorkingFolder());
    if (!line.empty()) SayOnStderr(line);
    for (const std::string& hint : HintsForRun(story, WorkingFolder())) SayOnStderr(hint);
}

const host::machine::FrontEnd kFrontEnd{sentolar_host::TakeOptions, AccountForRun};

}  // namespace

int main(int argc, char** argv) {
    // A run needs well under a megabyte of the C heap, which is then taken in one step and
    // never given back, instead of grown and cut again at each folder listing.
    mallopt(M_TOP_PAD, 512 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024);
    host::machine::RunMachine(argc, argv, &kFrontEnd);
}
