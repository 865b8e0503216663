// The bus of the emulated PC: where every access of the program to the machine is counted.
#include "board.h"

namespace host::board {

uint64_t bus_accesses = 0;  // counted by BusAccess (board.h)

uint64_t LastBusAccess() { return bus_accesses; }

}  // namespace host::board
