// The start of the intro's unit tests: the emulated PC is set up once, as DOS would hand it to a
// program, for the tests that draw and read it without a fixture of their own.
#include <gtest/gtest.h>

#include "platform/host_pc/board/board.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    host::board::InitMachine(argc, argv);
    return RUN_ALL_TESTS();
}
