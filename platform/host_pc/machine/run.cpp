// A program's run on the host PC: the machine set up as DOS would leave it, the front end's say
// before and after, the program, and its result as the exit status (int 21h AH=4Ch).
#include "front_end.h"
#include "platform/host_pc/board/board.h"

using namespace host::board;
using namespace host::dos;

namespace host::machine {

void RunMachine(int argc, char** argv, const FrontEnd* front_end) {
    InitMachine(argc, argv);
    if (front_end != nullptr && front_end->before_run != nullptr) front_end->before_run(argc, argv);
    SetEndOfRunAccount(front_end != nullptr ? front_end->after_run : nullptr);
    DosExit(uint8_t(ProgramMain()));
}

}  // namespace host::machine
