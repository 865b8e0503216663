// The program's start on the host PC: the machine is set up as DOS would leave it, then the
// program runs and its result ends the process as int 21h AH=4Ch does.
#include "machine.h"

int main(int argc, char** argv) {
    host::InitMachine(argc, argv);
    DosExit(uint8_t(ProgramMain()));
}
