// The start of a program without a front end of its own on the host PC: the machine is set up
// as DOS would leave it, then the program runs and its result ends the process as int 21h
// AH=4Ch does.
#include "front_end.h"

using namespace host::dos;

int main(int argc, char** argv) { host::machine::RunMachine(argc, argv, nullptr); }
