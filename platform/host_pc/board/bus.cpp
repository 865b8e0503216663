// The bus of the emulated PC: where every access of the program to the machine is counted.
#include "board.h"

namespace host::board {
namespace {

uint64_t accesses = 0;

}  // namespace

uint64_t BusAccess(Access kind) {
    uint64_t number = ++accesses;
    GraphicsBusAccess(kind);
    return number;
}

uint64_t LastBusAccess() { return accesses; }

}  // namespace host::board
