// The program driver: one pass from the command line to one end screen and an exit code.
#pragma once

// The handler of the error trap: the error screen, then the end of the run.
[[noreturn]] void ErrorTrap();
