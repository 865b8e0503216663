// Input status 1 and the retrace clock, in the virtual time of a capture run.
#include "vga_fixture.h"

using namespace host::board;
using namespace host::machine;

namespace {

using host::vga::NowNs;
using host::vga::RetracesBegun;
using host::vga::RetraceStartNs;

class Retrace : public VgaTest {
protected:
    void SetUp() override {
        VgaTest::SetUp();
        Start("frames=100000");
        host::board::GraphicsModeEntered();
    }
};

// The usual wait returns just after a retrace began, one retrace per call.
TEST_F(Retrace, EachWaitReturnsAtTheNextRetrace) {
    EXPECT_EQ(0u, RetracesBegun());
    for (uint64_t n = 1; n <= 5; ++n) {
        ASSERT_TRUE(WaitForRetrace());
        EXPECT_EQ(n, RetracesBegun());
        EXPECT_GE(NowNs(), RetraceStartNs(n));
        EXPECT_LT(NowNs(), RetraceStartNs(n) + 100'000) << "returned late in retrace " << n;
    }
}

TEST_F(Retrace, TheRetraceClockRunsAt70086MilliHertz) {
    EXPECT_EQ(14'268'185u, RetraceStartNs(1) - RetraceStartNs(0));  // 14,268,184.8 rounded up
    EXPECT_EQ(1'000'000'000'000u, RetraceStartNs(70086) - RetraceStartNs(0));  // 1,000 s
}

TEST_F(Retrace, StatusReadsDisplayThenRetraceWithBothBitsInTheBlank) {
    EXPECT_EQ(0x00, PortIn8(0x3DA));  // drawing
    EXPECT_EQ(0x09, PortIn8(0x3DA));  // asked again: a wait, up to retrace 1
    EXPECT_EQ(0x00, PortIn8(0x3DA));  // asked again: a wait, up to the end of its blank
    EXPECT_EQ(1u, RetracesBegun());
    PortOut8(0x3C8, 0);               // work in between: the next read is a new question
    EXPECT_EQ(0x00, PortIn8(0x3DA));
    EXPECT_EQ(0x09, PortIn8(0x3DA));
    EXPECT_EQ(2u, RetracesBegun());
    PortOut8(0x3C8, 0);
    EXPECT_EQ(0x09, PortIn8(0x3DA));  // still in the blank of retrace 2
}

// Waiting only for bit 3 (no step 1) during the blank returns at once; the program then sees
// the same retrace twice, as on a PC.
TEST_F(Retrace, WaitingForBit3AloneDuringTheBlankReturnsAtOnce) {
    ASSERT_TRUE(WaitForRetrace());
    PortOut8(0x3C8, 0);  // some work
    EXPECT_EQ(0x09, PortIn8(0x3DA) & 0x09);
    EXPECT_EQ(1u, RetracesBegun());
}

// Reads with other work in between are not a wait, but each costs a microsecond, so even a
// loop like that gets to the retrace in virtual time.
TEST_F(Retrace, ReadsBetweenOtherWorkStillMoveVirtualTimeOn) {
    int reads = 0;
    while (!(PortIn8(0x3DA) & 0x08)) {
        PortOut8(0x3C8, 0);
        ASSERT_LT(++reads, 20'000);
    }
    EXPECT_EQ(1u, RetracesBegun());
    EXPECT_GT(reads, 10'000);  // about 14,268 reads of 1 us each
}

// Whether a read of 3DAh is a wait is told by what passed the bus since the read before: the
// same question asked again with nothing in between waits, any other access of the program is
// work. 100 reads, with this between each two, and the retraces that pass meanwhile.
TEST_F(Retrace, PollsWithNothingBetweenWaitAndAnyAccessBetweenIsWork) {
    struct Case {
        uint64_t retraces;
        const char* between;
        void (*work)();
    } cases[] = {
        {50, "nothing", [] {}},  // every second read waits for the next retrace
        {0, "a pixel write", [] { FarWrite8(MakeFarPtr(0xA000, 0), 7); }},
        {0, "a far read", [] { (void)FarRead8(MakeFarPtr(0xA000, 0)); }},
        {0, "a port write", [] { PortOut8(0x3C8, 0); }},
        {0, "a BIOS call", [] { (void)BiosGetCursor(); }},
        {0, "a DOS call", [] { (void)DosGetDate(); }},
    };
    for (const Case& c : cases) {
        Start("frames=100000");
        host::board::GraphicsModeEntered();
        for (int read = 0; read < 100; ++read) {
            (void)PortIn8(0x3DA);
            c.work();
        }
        EXPECT_EQ(c.retraces, RetracesBegun()) << c.between;
        host::board::GraphicsModeLeft();
    }
}

TEST_F(Retrace, AskingForAKeyOverAndOverWaitsARetraceEachTime) {
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(BiosKeystrokeWaiting());
    EXPECT_EQ(3u, RetracesBegun());  // the first question is not yet a wait
}

TEST_F(Retrace, AModeSetRestartsTheCount) {
    ASSERT_TRUE(WaitForRetrace());
    ASSERT_TRUE(WaitForRetrace());
    host::board::GraphicsModeLeft();
    host::board::GraphicsModeEntered();
    EXPECT_EQ(0u, RetracesBegun());
    ASSERT_TRUE(WaitForRetrace());
    EXPECT_EQ(1u, RetracesBegun());
}

}  // namespace

namespace {

// The host's own reads (the ROM glyphs that the BIOS draws in mode 13h) are not the program's:
// drawing a character is the one access of its int 10h call.
TEST_F(Retrace, TheHostsOwnReadsAreNotThePrograms) {
    BiosSetVideoMode(0x13);
    uint64_t before = host::board::LastBusAccess();
    BiosTeletype('A', 15);
    EXPECT_EQ(1u, host::board::LastBusAccess() - before);
}

}  // namespace

namespace {

// A sink as a presenter or the capture is one: it hears of every retrace once, in order, and
// of the end.
class RecordingSink : public host::vga::FrameSink {
public:
    void Retraces(uint64_t first, uint64_t last) override {
        if (first != heard + 1 || last < first) ADD_FAILURE() << "told " << first << "-" << last << " after " << heard;
        heard = last;
    }
    void Finish() override { ++finished; }

    uint64_t heard = 0;
    int finished = 0;
};

TEST_F(Retrace, TheSinkHearsOfEachRetraceOnceAndOfTheEnd) {
    RecordingSink sink;
    host::vga::SetFrameSink(&sink);
    for (int n = 0; n < 3; ++n) ASSERT_TRUE(WaitForRetrace());
    EXPECT_EQ(3u, sink.heard);
    host::vga::WaitForNextRetrace();
    EXPECT_EQ(4u, sink.heard);
    host::board::GraphicsModeLeft();
    EXPECT_EQ(1, sink.finished);
    EXPECT_EQ(nullptr, host::vga::CurrentFrameSink());
}

}  // namespace
