// The DAC's port protocol: index writes, components with the step after every third, read-back.
#include <vector>

#include "vga_fixture.h"

namespace {

using host::vga::DacEntries;

class Dac : public VgaTest {};

std::vector<uint8_t> Entry(int index) {
    const uint8_t* e = DacEntries() + 3 * index;
    return {e[0], e[1], e[2]};
}

TEST_F(Dac, ComponentsFillEntriesAndTheIndexStepsAfterEveryThird) {
    PortOut8(0x3C8, 10);
    const uint8_t components[] = {1, 2, 3, 4, 5, 6, 7};
    for (uint8_t c : components) PortOut8(0x3C9, c);
    EXPECT_EQ((std::vector<uint8_t>{1, 2, 3}), Entry(10));
    EXPECT_EQ((std::vector<uint8_t>{4, 5, 6}), Entry(11));
    EXPECT_EQ((std::vector<uint8_t>{7, 0, 0}), Entry(12));  // a triple begun
    EXPECT_EQ(12, PortIn8(0x3C8));
    // A new index starts a new triple: the half-written entry 12 keeps red only.
    PortOut8(0x3C8, 12);
    PortOut8(0x3C9, 9);
    EXPECT_EQ((std::vector<uint8_t>{9, 0, 0}), Entry(12));
}

TEST_F(Dac, ComponentsKeepTheirLowSixBits) {
    SetEntry(1, 63, 64, 0xFF);
    EXPECT_EQ((std::vector<uint8_t>{63, 0, 63}), Entry(1));
}

TEST_F(Dac, TheIndexWrapsFrom255To0) {
    PortOut8(0x3C8, 255);
    for (uint8_t c : {10, 20, 30, 40, 50, 60}) PortOut8(0x3C9, c);
    EXPECT_EQ((std::vector<uint8_t>{10, 20, 30}), Entry(255));
    EXPECT_EQ((std::vector<uint8_t>{40, 50, 60}), Entry(0));
}

TEST_F(Dac, ReadIndexReadsBackThroughTheDataPortWithTheSameStep) {
    SetEntry(40, 1, 2, 3);
    SetEntry(41, 4, 5, 6);
    PortOut8(0x3C7, 40);
    EXPECT_EQ(0x03, PortIn8(0x3C7));  // DAC state: reading
    std::vector<uint8_t> read;
    for (int i = 0; i < 6; ++i) read.push_back(PortIn8(0x3C9));
    EXPECT_EQ((std::vector<uint8_t>{1, 2, 3, 4, 5, 6}), read);
    // Reads do not move the write side: the next write lands where the writes left off.
    PortOut8(0x3C9, 33);
    EXPECT_EQ(33, Entry(42)[0]);
}

// LoadPaletteBlock's shape: one index write, 45 bytes in one run to the data port.
TEST_F(Dac, A45ByteRunWritesExactly15EntriesAndLeavesTheIndexAtThe16th) {
    SetEntry(206, 11, 22, 33);
    std::vector<uint8_t> table;
    for (int i = 0; i < 45; ++i) table.push_back(uint8_t(i + 1));
    PortOut8(0x3C8, 191);
    PortOutRun8(0x3C9, table.data(), uint16_t(table.size()));
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ((std::vector<uint8_t>{uint8_t(3 * i + 1), uint8_t(3 * i + 2), uint8_t(3 * i + 3)}),
                  Entry(191 + i))
            << "entry " << 191 + i;
    EXPECT_EQ((std::vector<uint8_t>{11, 22, 33}), Entry(206));
    EXPECT_EQ(206, PortIn8(0x3C8));
    PortOut8(0x3C9, 60);
    EXPECT_EQ(60, Entry(206)[0]);
}

TEST_F(Dac, Mode13hStartsBlackWithAClearFrameBuffer) {
    SetEntry(7, 63, 63, 63);
    Pixel(5, 5, 99);
    Pixel(319, 199, 98);
    BiosSetVideoMode(0x13);
    for (int i = 0; i < 768; ++i) ASSERT_EQ(0, DacEntries()[i]) << "component " << i;
    EXPECT_EQ(0, PixelAt(5, 5));
    EXPECT_EQ(0, PixelAt(319, 199));
    BiosSetVideoMode(0x03);
}

}  // namespace
