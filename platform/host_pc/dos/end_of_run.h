// The last word of a run: DosExit, once the final screen is out, hands the exit status to
// whoever asked for it (a program's front end on Linux, machine/front_end.h).
#pragma once

#include <stdint.h>

namespace host::dos {

void SetEndOfRunAccount(void (*account)(uint8_t status));
// Once only: an account that ends the process itself must not come round again.
void GiveEndOfRunAccount(uint8_t status);

}  // namespace host::dos
