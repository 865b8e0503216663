// DOS memory blocks, far copies and fills, the PSP with its command tail, and the environment
// with the own path.
#include <string>

#include "platform/host_pc/machine/front_end.h"
#include "test_machine.h"

using namespace host::board;
using namespace host::dos;
using namespace host::text_screen;
using namespace host::machine;

namespace {

TEST(MemoryBlocks, FirstFitWithTheLargestBlockOnFailure) {
    host::dos::ResetMemoryArena(0x8000);
    uint16_t a, b, c, largest = 0;
    ASSERT_EQ(0, DosAllocateMemory(0x1000, a, largest));
    EXPECT_EQ(0x2000, a);
    ASSERT_EQ(0, DosAllocateMemory(0x2000, b, largest));
    EXPECT_EQ(0x3000, b);
    EXPECT_EQ(8, DosAllocateMemory(0x6000, c, largest));
    EXPECT_EQ(0x5000, largest);
    ASSERT_EQ(0, DosFreeMemory(a));
    ASSERT_EQ(0, DosAllocateMemory(0x800, c, largest));  // first fit: the freed hole
    EXPECT_EQ(0x2000, c);
    EXPECT_EQ(9, DosFreeMemory(0x2345));
    ASSERT_EQ(0, DosFreeMemory(c));
    ASSERT_EQ(0, DosFreeMemory(b));  // joined again: one block of everything
    ASSERT_EQ(0, DosAllocateMemory(0x8000, a, largest));
    EXPECT_EQ(9, DosFreeMemory(b));
}

// A far copy gives what rep movsw then movsb gives, byte by byte upwards, whether the blocks
// overlap or wrap at the end of their segment: ten bytes 0, 1, ..., 9 at 5000h:FFF8h (the last
// two wrap to 5000h:0000h), copied from the given offset to the other.
TEST(FarMemory, CopiesAsTheStringInstructionsDo) {
    struct Case {
        const char* expected;  // the 16 bytes at 5000h:FFF8h..FFFFh, then 0000h..0007h, as digits
        uint16_t from, to, count;
    } cases[] = {
        {"0123456789......", 0xFFF8, 0xFFF8, 10},  // onto itself
        {"0101010101......", 0xFFF8, 0xFFFA, 8},   // up into itself: the first bytes come again
        {"2345678989......", 0xFFFA, 0xFFF8, 8},   // down into itself: as memmove
        {"0123456789012345", 0xFFF8, 0x0002, 6},   // into the wrapped part
        {"0123456789456789", 0xFFFC, 0x0002, 6},   // from a block that wraps
        {"0123456789......", 0xFFF8, 0xFFF8, 0},
    };
    for (const Case& c : cases) {
        uint8_t* memory = host::board::Memory() + 0x50000;
        for (int i = 0; i < 0x10000; ++i) memory[i] = '.';
        for (int i = 0; i < 10; ++i) memory[uint16_t(0xFFF8 + i)] = uint8_t('0' + i);
        FarCopy(MakeFarPtr(0x5000, c.to), MakeFarPtr(0x5000, c.from), c.count);
        std::string seen;
        for (int i = 0; i < 16; ++i) seen += char(memory[uint16_t(0xFFF8 + i)]);
        EXPECT_EQ(c.expected, seen) << c.from << " to " << c.to << ", " << c.count << " bytes";
    }
    FarFill(MakeFarPtr(0x5000, 0xFFFE), 'x', 4);
    EXPECT_EQ('x', host::board::Memory()[0x5FFFF]);
    EXPECT_EQ('x', host::board::Memory()[0x50001]) << "a fill wraps inside its segment";
    EXPECT_NE('x', host::board::Memory()[0x60000]);
}

// The ROM areas are made at the first access that reaches them, before that access, and once.
TEST(FarMemory, TheRomAreasAreMadeAtTheirFirstUse) {
    static int fills;
    auto fill = [] {
        ++fills;
        host::board::Memory()[0xFFA6E] = 0x30;  // F000h:FA6Eh
    };
    struct Case {
        const char* access;
        int fills;  // after the access
        void (*run)();
    } cases[] = {
        {"read below C0000h", 0, [] { FarRead8(MakeFarPtr(0xBFFF, 0x000F)); }},
        {"copy below C0000h", 0, [] { FarCopy(MakeFarPtr(0x5000, 0), MakeFarPtr(0xB000, 0), 0xFFFF); }},
        {"word read across C0000h", 1, [] { FarRead16(MakeFarPtr(0xBFFF, 0x000F)); }},
        {"read of the font", 1, [] { EXPECT_EQ(0x30, FarRead8(MakeFarPtr(0xF000, 0xFA6E))); }},
        {"write of the font", 1, [] { FarWrite8(MakeFarPtr(0xF000, 0xFA6E), 0x99); }},
        {"copy from the font", 1, [] {
             FarCopy(MakeFarPtr(0x5000, 0), MakeFarPtr(0xF000, 0xFA6E), 1);
             EXPECT_EQ(0x30, FarRead8(MakeFarPtr(0x5000, 0)));
         }},
        {"fill of the last byte below C0000h", 0, [] { FarFill(MakeFarPtr(0xB000, 0xFFFF), 0, 1); }},
        {"fill of C0000h", 1, [] { FarFill(MakeFarPtr(0xB000, 0xFFFF), 0, 2); }},
        {"copy to near", 1, [] {
             uint8_t byte = 0;
             FarToNear(&byte, MakeFarPtr(0xF000, 0xFA6E), 1);
             EXPECT_EQ(0x30, byte);
         }},
    };
    for (const Case& c : cases) {
        fills = 0;
        host::board::Memory()[0xFFA6E] = 0;
        host::board::FillRomOnFirstUse(fill);
        c.run();
        EXPECT_EQ(c.fills, fills) << c.access;
        c.run();
        EXPECT_EQ(c.fills, fills) << c.access << ", again";
        host::board::RomInUse();
        EXPECT_EQ(1, fills) << c.access;
    }
    // A write to the ROM before anything read it is not undone by the making of it.
    host::board::FillRomOnFirstUse(fill);
    FarWrite8(MakeFarPtr(0xF000, 0xFA6E), 0x99);
    EXPECT_EQ(0x99, FarRead8(MakeFarPtr(0xF000, 0xFA6E)));
    host::board::Memory()[0xFFA6E] = 0;
}

TEST(MemoryBlocks, ALimitMakesRequestsFail) {
    host::dos::ResetMemoryArena(100);
    uint16_t segment, largest = 0;
    EXPECT_EQ(8, DosAllocateMemory(101, segment, largest));
    EXPECT_EQ(100, largest);
    EXPECT_EQ(0, DosAllocateMemory(100, segment, largest));
    EXPECT_EQ(8, DosAllocateMemory(1, segment, largest));
    EXPECT_EQ(0, largest);
}

class Psp : public HostMachine {
protected:
    std::string Tail() {
        uint16_t psp = DosGetPsp();
        uint8_t length = FarRead8(MakeFarPtr(psp, 0x80));
        std::string tail;
        for (uint16_t i = 0; i <= length; ++i) tail += char(FarRead8(MakeFarPtr(psp, uint16_t(0x81 + i))));
        return tail;
    }
    void Start(std::vector<std::string> args) {
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        host::board::InitMachine(int(args.size()), argv.data());
    }
};

TEST_F(Psp, CommandTailIsTheArgumentsAfterOneBlank) {
    Start({"sentolar"});
    EXPECT_EQ("\r", Tail());
    Start({"sentolar", "  my.cfg", "x"});
    EXPECT_EQ("   my.cfg x\r", Tail());
    Start({"sentolar", std::string(200, 'a')});
    EXPECT_EQ(" " + std::string(125, 'a') + "\r", Tail());
}

TEST_F(Psp, CommandTailHoldsTheArgumentsInCodePage437) {
    struct Case {
        std::string tail;
        std::vector<std::string> args;
        char32_t lost;
    };
    std::string umlauts;  // 150 characters in 300 UTF-8 bytes: 125 characters fit, as on DOS
    for (int i = 0; i < 150; ++i) umlauts += "\xC3\xA4";
    const Case cases[] = {
        {" b\x84r.cfg\r", {"b\xC3\xA4r.cfg"}, 0},
        {" \xFC\xB3\x8E\x92\x80\x84 \xE1\r", {"\xE2\x81\xBF\xE2\x94\x82\xC3\x84\xC3\x86\xC3\x87\xC3\xA4", "\xC3\x9F"}, 0},
        {" a\tb\r", {"a\tb"}, 0},  // ASCII as it stands, control characters too
        // no code page 437 form: byte 1Ah, which no DOS name holds, and the first such character
        {" zitate\x1A.cfg \x1A\r", {"zitate\xE2\x82\xAC.cfg", "\xE2\x84\xA2"}, U'\u20AC'},
        {" \x1A\r", {"\xC2\x85"}, U'\u0085'},
        // no UTF-8: the bytes as they stand, so that such a host name is found by them (each
        // argument on its own)
        {" b\xE4r.cfg b\x84r\r", {"b\xE4r.cfg", "b\xC3\xA4r"}, 0},
        {" b\xE2\x82\r", {"b\xE2\x82"}, 0},
        {" " + std::string(125, '\x84') + "\r", {umlauts}, 0},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"sentolar"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        Start(args);
        EXPECT_EQ(c.tail, Tail()) << c.args[0];
        EXPECT_EQ(uint32_t(c.lost), uint32_t(host::machine::CommandTailLostCharacter())) << c.args[0];
    }
}

TEST_F(Psp, EnvironmentEndsWithTheProgramsOwnPathThatOpensAgain) {
    uint16_t environment = FarRead16(MakeFarPtr(DosGetPsp(), 0x2C));
    uint16_t offset = 0;
    std::vector<std::string> strings;
    while (FarRead8(MakeFarPtr(environment, offset)) != 0) {
        std::string s;
        while (char c = char(FarRead8(MakeFarPtr(environment, offset++)))) s += c;
        strings.push_back(s);
    }
    ASSERT_FALSE(strings.empty());
    EXPECT_EQ("COMSPEC=C:\\COMMAND.COM", strings[0]);
    EXPECT_EQ(1, FarRead16(MakeFarPtr(environment, uint16_t(offset + 1))));
    std::string own;
    for (uint16_t i = uint16_t(offset + 3); char c = char(FarRead8(MakeFarPtr(environment, i))); ++i) own += c;
    EXPECT_EQ("C:\\", own.substr(0, 3));
    EXPECT_EQ(host::dos::UpperAscii(own), own);
    uint16_t handle;
    ASSERT_EQ(0, DosOpenFile(own.c_str(), kDosAccessRead, handle)) << own;
    char magic[4];
    uint16_t count;
    ASSERT_EQ(0, DosReadFile(handle, magic, 4, count));
    EXPECT_EQ("\x7F" "ELF", std::string(magic, 4));
    DosCloseFile(handle);
}

}  // namespace
