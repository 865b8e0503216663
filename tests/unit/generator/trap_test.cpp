// The error trap's way out when no handler can take an error: the untrapped-error report on the
// screen and exit code 2; and Ctrl+Break at the next console write.
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include "generator/run_notes.h"
#include "generator_test.h"
#include "platform/host_pc/machine/front_end.h"

using namespace host::dos;
using namespace host::machine;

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

// The process ends with the exit status and, as its low digit, whether the trap said it took
// the last error raised: what the front end is told (the notes), not what it would work out.
void EndWithTrapDecision(uint8_t status) {
    int trapped = 9;
    for (const host::machine::RunNote& note : host::machine::RunNotes())
        if (note.topic == kNoteErrorTrapped) trapped = int(note.number);
    _exit(status * 10 + trapped);
}

void EndInTheHandler() { EndProgram(); }

// Who takes an error: the armed handler, unless none is armed, the handler itself raised it, or
// it is an internal failure (241 and above). An untrapped one gives the one-line report.
TEST_F(Trap, TheTrapDecidesWhoTakesAnErrorAndSaysSo) {
    struct Case {
        const char* what;
        ErrorHandler handler;
        int number;
        int exit_code;   // exit status * 10 + the trapped note
        const char* report;  // the start of row 2, "" when the trap took the error
    } cases[] = {
        {"raised inside the handler", RaiseInsideTheHandler, 53, 20, "Error 5 at pgm-ctr: 3 "},
        {"an internal failure", RaiseInsideTheHandler, 241, 20, "Error 241 at pgm-ctr: 3 "},
        {"no handler armed", nullptr, 62, 20, "Error 62 at pgm-ctr: 3 "},
        {"taken by the handler", EndInTheHandler, 53, 1, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EXIT(
            {
                setenv("PC_TEXT_DUMP", dump.c_str(), 1);
                host::dos::SetEndOfRunAccount(EndWithTrapDecision);
                ClearScreen();
                ExitCode = 0;
                SetErrorHandler(c.handler);
                ProgramPlace = 3;
                RaiseError(c.number);
            },
            testing::ExitedWithCode(c.exit_code), "")
            << c.what;
        std::string report = c.report;
        EXPECT_EQ(DumpRow(2).substr(0, report.size()), report) << c.what;
    }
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
