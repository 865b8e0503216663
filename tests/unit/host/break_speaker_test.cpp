// Ctrl+Break as SIGINT, and the speaker ports.
#include <signal.h>

#include "test_machine.h"

using namespace host::board;
using namespace host::dos;
using namespace host::text_screen;

namespace {

TEST(Break, AnInterruptOnlySetsTheFlagWhileTheHandlerIsIn) {
    BreakFlagTake();
    BreakHandlerInstall();
    raise(SIGINT);  // would end the test without the handler
    EXPECT_TRUE(BreakFlagTake());
    EXPECT_FALSE(BreakFlagTake());
    host::board::RaiseBreak();  // a window's Ctrl+Break
    EXPECT_TRUE(BreakFlagTake());
    BreakHandlerRemove();
    struct sigaction now;
    sigaction(SIGINT, nullptr, &now);
    EXPECT_EQ(SIG_DFL, now.sa_handler);
    EXPECT_FALSE(BreakFlagTake());
}

TEST(Speaker, TheGateReadsBackAsWritten) {
    PortOut8(0x43, 0xB6);
    PortOut8(0x42, 0xD4);
    PortOut8(0x42, 0x05);
    PortOut8(0x61, uint8_t(PortIn8(0x61) | 3));
    EXPECT_EQ(3, PortIn8(0x61) & 3);
    PortOut8(0x61, uint8_t(PortIn8(0x61) & ~3));
    EXPECT_EQ(0, PortIn8(0x61) & 3);
    EXPECT_EQ(0xFF, PortIn8(0x80));  // nothing answers there
}

}  // namespace
