// The error trap's way out when no handler can take an error: the untrapped-error report on the
// screen and exit code 2; and Ctrl+Break at the next console write.
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include "generator_test.h"

namespace {

class Trap : public GeneratorTest {
protected:
    void SetUp() override {
        GeneratorTest::SetUp();
        dump = folder + "/screen.dump";
    }
    // The text memory that the program left, as the host writes it at exit.
    std::string Dump() { return Contents("screen.dump"); }
    std::string DumpRow(int row) {
        std::string bytes = Dump();
        std::string text;
        for (int column = 0; column < 80; ++column) text += bytes.at(size_t(((row - 1) * 80 + column) * 2));
        return text;
    }
    uint8_t DumpAttribute(int row, int column) {
        return uint8_t(Dump().at(size_t(((row - 1) * 80 + column - 1) * 2 + 1)));
    }
    std::string dump;
};

void RaiseInsideTheHandler() { RaiseError(5); }

TEST_F(Trap, NoHandlerArmedGivesTheReportAndExitCodeTwo) {
    EXPECT_EXIT(
        {
            setenv("PC_TEXT_DUMP", dump.c_str(), 1);
            SetErrorHandler(nullptr);
            SetColour(14, 1);
            ClearScreen();
            MoveCursor(3, 10);
            WriteText("before");
            ProgramPlace = 12;
            RaiseError(62);
        },
        testing::ExitedWithCode(2), "");
    EXPECT_EQ(Dump().size(), 4002u);
    EXPECT_EQ(DumpRow(3).substr(9, 6), "before");
    EXPECT_EQ(DumpRow(4), "Error 62 at pgm-ctr: 12" + std::string(57, ' '));
    EXPECT_EQ(DumpAttribute(4, 1), 0x07);
    EXPECT_EQ(DumpAttribute(4, 23), 0x07);
    EXPECT_EQ(DumpAttribute(4, 24), 0x1E);  // as ClearScreen left it
    // The cursor stays after the report: no line end follows it.
    EXPECT_EQ(uint8_t(Dump()[4000]), 23);
    EXPECT_EQ(uint8_t(Dump()[4001]), 3);
}

TEST_F(Trap, ErrorInsideTheHandlerIsUntrapped) {
    EXPECT_EXIT(
        {
            setenv("PC_TEXT_DUMP", dump.c_str(), 1);
            ClearScreen();
            ExitCode = 0;
            SetErrorHandler(RaiseInsideTheHandler);
            ProgramPlace = 3;
            RaiseError(53);
        },
        testing::ExitedWithCode(2), "");
    EXPECT_EQ(DumpRow(2).substr(0, 22), "Error 5 at pgm-ctr: 3 ");
}

TEST_F(Trap, InternalFailuresAreNeverTrapped) {
    EXPECT_EXIT(
        {
            setenv("PC_TEXT_DUMP", dump.c_str(), 1);
            ClearScreen();
            SetErrorHandler(RaiseInsideTheHandler);
            RaiseError(241);
        },
        testing::ExitedWithCode(2), "");
    EXPECT_EQ(DumpRow(2).substr(0, 10), "Error 241 ");
}

TEST_F(Trap, CtrlBreakEndsTheRunAtTheNextWrite) {
    EXPECT_EXIT(
        {
            setenv("PC_TEXT_DUMP", dump.c_str(), 1);
            ClearScreen();
            ExitCode = 0;
            BreakHandlerInstall();
            raise(SIGINT);
            MoveCursor(5, 1);  // not a write: goes on
            WriteText("never");
        },
        testing::ExitedWithCode(0), "");
    EXPECT_EQ(DumpRow(5), std::string(80, ' '));
    EXPECT_EQ(uint8_t(Dump()[4001]), 4);
}

}  // namespace
