// The host PC stops because something of the host it needs is not there.
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>

#include "board.h"

namespace host::board {

void HaltMachine(const std::string& message) {
    fflush(stdout);
    fprintf(stderr, "%s: %s\n", program_invocation_short_name, message.c_str());
    exit(1);
}

}  // namespace host::board
