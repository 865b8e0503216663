// The ROM fonts read from the console fonts, the PSF reader, and the BIOS's mode 13h text.
#include <string.h>
#include <zlib.h>

#include <vector>

#include "host_common/cp437.h"
#include "platform/host_pc/vga/font_psf.h"
#include "vga_fixture.h"

using namespace host::board;
using namespace host::machine;

namespace {

std::vector<uint8_t> RomBytes(FarPtr at, int count) {
    std::vector<uint8_t> bytes;
    for (int i = 0; i < count; ++i) bytes.push_back(FarRead8(FarPtr{at.segment, uint16_t(at.offset + i)}));
    return bytes;
}

std::vector<uint8_t> LowGlyph(int code) { return RomBytes(FarPtr{0xF000, uint16_t(0xFA6E + 8 * code)}, 8); }

std::vector<uint8_t> HighGlyph(int code) {
    FarPtr high = host::board::HighFontPointer();
    return RomBytes(FarPtr{high.segment, uint16_t(high.offset + 8 * (code - 128))}, 8);
}

class RomFont : public VgaTest {
protected:
    void SetUp() override {
        VgaTest::SetUp();
        host::vga::LoadRomFonts();
    }
};

// Rows of the IBM PC's 8 x 8 shapes, as the system BIOS holds them.
TEST_F(RomFont, CodesBelow128AreThePcBiosShapes) {
    struct Case {
        std::vector<uint8_t> rows;
        int code;
    } cases[] = {
        {{0x30, 0x78, 0xCC, 0xCC, 0xFC, 0xCC, 0xCC, 0x00}, 'A'},
        {{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, 0},
        {{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, ' '},
        {{0x7E, 0x81, 0xA5, 0x81, 0xBD, 0x99, 0x81, 0x7E}, 1},  // the smiley
        {{0x7C, 0xC6, 0xCE, 0xDE, 0xF6, 0xE6, 0x7C, 0x00}, '0'},
    };
    for (const Case& c : cases) EXPECT_EQ(c.rows, LowGlyph(c.code)) << "code " << c.code;
}

TEST_F(RomFont, CodesFrom128AreCodePage437ShapesInTheVideoBios) {
    host::vga::PsfFont uni2;
    std::string error;
    ASSERT_TRUE(host::vga::ReadPsfFont("/usr/share/consolefonts/Uni2-VGA8.psf.gz", uni2, error)) << error;
    for (int code : {0x81, 0x84, 0x8E, 0x94, 0x99, 0x9A, 0xE1, 0xC9, 0xDB}) {
        const uint8_t* expected = uni2.Glyph(uni2.GlyphOf(cp437::ToUnicode(uint8_t(code))).value());
        EXPECT_EQ(std::vector<uint8_t>(expected, expected + 8), HighGlyph(code)) << "code " << code;
    }
    EXPECT_EQ(0xC000, host::board::HighFontPointer().segment);
    EXPECT_EQ((std::vector<uint8_t>{0x55, 0xAA}), RomBytes(FarPtr{0xC000, 0}, 2));
}

// The reversed not sign is missing from Uni2-VGA8: the not sign drawn the other way round.
TEST_F(RomFont, AMissingShapeTakesItsNearestStandIn) {
    std::vector<uint8_t> mirrored;
    for (uint8_t row : HighGlyph(0xAA)) {
        uint8_t m = 0;
        for (int bit = 0; bit < 8; ++bit)
            if (row & (1 << bit)) m |= uint8_t(0x80 >> bit);
        mirrored.push_back(m);
    }
    EXPECT_EQ(mirrored, HighGlyph(0xA9));
    EXPECT_NE(std::vector<uint8_t>(8, 0), HighGlyph(0xA9));
    for (int code : {0x9E, 0xEC, 0xEF, 0xF0}) EXPECT_NE(std::vector<uint8_t>(8, 0), HighGlyph(code)) << code;
}

TEST_F(RomFont, MissingFontFileEndsWithTheFileAndPackageNamed) {
    EXPECT_EXIT(host::vga::LoadRomFontsFrom("/nonexistent/iso01a-8x8.psf.gz", "/nonexistent/x.psf.gz"),
                ::testing::ExitedWithCode(1), "iso01a-8x8.psf.gz .Debian package console-data.");
}

// The BIOS teletype in mode 13h: ink pixels only, at the 8 x 8 cell of row and column.
TEST_F(RomFont, GraphicsCharacterDrawsTheGlyphInkOverWhatIsThere) {
    host::board::GraphicsModeEntered();
    for (int y = 16; y < 24; ++y)
        for (int x = 24; x < 32; ++x) Pixel(x, y, 7);
    host::board::GraphicsDrawCharacter(2, 3, 'A', 14);
    std::vector<uint8_t> glyph = LowGlyph('A');
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            EXPECT_EQ((glyph[r] & (0x80 >> c)) ? 14 : 7, PixelAt(24 + c, 16 + r)) << c << "," << r;
    EXPECT_EQ(0, PixelAt(23, 16));
    EXPECT_EQ(0, PixelAt(32, 23));
    host::board::GraphicsDrawCharacter(24, 39, 0x84, 3);  // the last cell, a code from the high half
    std::vector<uint8_t> umlaut = HighGlyph(0x84);
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            EXPECT_EQ((umlaut[r] & (0x80 >> c)) ? 3 : 0, PixelAt(312 + c, 192 + r));
    host::board::GraphicsModeLeft();
}

// Left to their first use, the fonts are there for the program's first read of them, and for
// the BIOS's first glyph in mode 13h; their making is no access of the program.
TEST_F(VgaTest, RomFontsLeftToTheirFirstUseAreThereWhenFirstRead) {
    struct Case {
        const char* first_use;
        uint64_t accesses;  // the program's own, as the bus counts them
        void (*use)();
    } cases[] = {
        {"a read of the low font", 1,
         [] { EXPECT_EQ(0x30, FarRead8(FarPtr{0xF000, uint16_t(0xFA6E + 8 * 'A')})); }},
        {"a glyph drawn in mode 13h", 2, [] {  // the two pixels read back
             host::board::GraphicsModeEntered();
             host::board::GraphicsDrawCharacter(0, 0, 'A', 14);
             EXPECT_EQ(14, PixelAt(2, 0));  // 30h: the third and fourth pixels of the top row
             EXPECT_EQ(0, PixelAt(1, 0));
             host::board::GraphicsModeLeft();
         }},
    };
    for (const Case& c : cases) {
        memset(host::board::Memory() + host::board::kRomAreaStart, 0, host::board::kMemoryBytes - host::board::kRomAreaStart);
        host::board::FillRomOnFirstUse(host::vga::LoadRomFonts);
        uint64_t before = host::board::LastBusAccess();
        c.use();
        EXPECT_EQ(before + c.accesses, host::board::LastBusAccess()) << c.first_use;
        EXPECT_EQ(0x7C, FarRead8(FarPtr{0xF000, uint16_t(0xFA6E + 8 * '0')})) << c.first_use;
        EXPECT_EQ(0x55, FarRead8(FarPtr{0xC000, 0})) << c.first_use;
    }
}

// ---- the PSF reader on small fonts made here ----

void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// PSF1, 256 glyphs of 8 rows, glyph g's rows all g; table: glyph 1 = U+00E4 and the sequence
// a + U+0308; glyph 2 = U+2500 and U+2501.
std::vector<uint8_t> Psf1() {
    std::vector<uint8_t> f = {0x36, 0x04, 0x02, 8};
    for (int g = 0; g < 256; ++g)
        for (int r = 0; r < 8; ++r) f.push_back(uint8_t(g));
    for (int g = 0; g < 256; ++g) {
        if (g == 1) {
            Put16(f, 0x00E4);
            Put16(f, 0xFFFE);
            Put16(f, 'a');
            Put16(f, 0x0308);
        }
        if (g == 2) {
            Put16(f, 0x2500);
            Put16(f, 0x2501);
        }
        Put16(f, 0xFFFF);
    }
    return f;
}

// PSF2, 3 glyphs 8 wide and 2 tall; table in UTF-8: glyph 0 = U+20AC, glyph 2 = 'Z'.
std::vector<uint8_t> Psf2() {
    std::vector<uint8_t> f = {0x72, 0xB5, 0x4A, 0x86};
    for (uint32_t v : {0u, 32u, 1u, 3u, 2u, 2u, 8u}) Put32(f, v);
    for (int b : {0x11, 0x12, 0x21, 0x22, 0x31, 0x32}) f.push_back(uint8_t(b));
    for (int b : {0xE2, 0x82, 0xAC, 0xFF, 0xFF, int('Z'), 0xFF}) f.push_back(uint8_t(b));
    return f;
}

TEST(PsfFont, Version1WithItsUnicodeTable) {
    host::vga::PsfFont font;
    std::string error;
    ASSERT_TRUE(host::vga::ParsePsfFont(Psf1(), font, error)) << error;
    EXPECT_EQ(256u, font.glyph_count);
    EXPECT_EQ(8u, font.height);
    EXPECT_EQ(200, font.Glyph(200)[7]);
    EXPECT_EQ(1u, font.GlyphOf(0x00E4).value());
    EXPECT_EQ(2u, font.GlyphOf(0x2501).value());
    EXPECT_FALSE(font.GlyphOf('a').has_value());  // only inside a sequence
}

TEST(PsfFont, Version2WithAUtf8Table) {
    host::vga::PsfFont font;
    std::string error;
    ASSERT_TRUE(host::vga::ParsePsfFont(Psf2(), font, error)) << error;
    EXPECT_EQ(3u, font.glyph_count);
    EXPECT_EQ(2u, font.height);
    EXPECT_EQ(0x32, font.Glyph(2)[1]);
    EXPECT_EQ(0u, font.GlyphOf(0x20AC).value());
    EXPECT_EQ(2u, font.GlyphOf('Z').value());
}

TEST(PsfFont, BrokenFilesAreRefusedWithAReason) {
    std::vector<uint8_t> truncated = Psf1();
    truncated.resize(100);
    std::vector<uint8_t> not_a_font = {'G', 'I', 'F', '8', '9', 'a'};
    std::vector<uint8_t> bad_header = Psf2();
    bad_header[20] = 7;  // bytes per glyph that do not fit height x width
    for (const auto* bytes : {&truncated, &not_a_font, &bad_header}) {
        host::vga::PsfFont font;
        std::string error;
        EXPECT_FALSE(host::vga::ParsePsfFont(*bytes, font, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST_F(VgaTest, PsfFilesAreReadCompressedOrNot) {
    std::vector<uint8_t> bytes = Psf2();
    gzFile gz = gzopen(Path("f.psf.gz").c_str(), "wb");
    ASSERT_NE(nullptr, gz);
    gzwrite(gz, bytes.data(), unsigned(bytes.size()));
    gzclose(gz);
    FILE* plain = fopen(Path("f.psf").c_str(), "wb");
    fwrite(bytes.data(), 1, bytes.size(), plain);
    fclose(plain);
    for (const char* name : {"f.psf.gz", "f.psf"}) {
        host::vga::PsfFont font;
        std::string error;
        EXPECT_TRUE(host::vga::ReadPsfFont(Path(name), font, error)) << name << ": " << error;
        EXPECT_EQ(2u, font.GlyphOf('Z').value()) << name;
    }
    host::vga::PsfFont font;
    std::string error;
    EXPECT_FALSE(host::vga::ReadPsfFont(Path("missing.psf.gz"), font, error));
    EXPECT_EQ("No such file or directory", error);
}

// As gzip -d unpacks them: members one after the other, bytes after the last left alone, and a
// file cut short refused.
TEST_F(VgaTest, GzipFontsAreUnpackedMemberByMember) {
    std::vector<uint8_t> bytes = Psf2();
    auto gzip = [](const uint8_t* data, size_t size) {
        std::vector<uint8_t> packed(compressBound(uLong(size)) + 64);
        z_stream stream{};
        EXPECT_EQ(Z_OK, deflateInit2(&stream, 9, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY));
        stream.next_in = const_cast<Bytef*>(data);
        stream.avail_in = uInt(size);
        stream.next_out = packed.data();
        stream.avail_out = uInt(packed.size());
        EXPECT_EQ(Z_STREAM_END, deflate(&stream, Z_FINISH));
        packed.resize(stream.total_out);
        deflateEnd(&stream);
        return packed;
    };
    std::vector<uint8_t> two = gzip(bytes.data(), 20);
    std::vector<uint8_t> rest = gzip(bytes.data() + 20, bytes.size() - 20);
    two.insert(two.end(), rest.begin(), rest.end());
    std::vector<uint8_t> trailing = gzip(bytes.data(), bytes.size());
    trailing.insert(trailing.end(), {0, 0, 'x', 'y'});
    std::vector<uint8_t> cut = gzip(bytes.data(), bytes.size());
    cut.resize(cut.size() - 6);
    struct Case {
        const char* name;
        const std::vector<uint8_t>* file;
        const char* error;  // "" when the font is read
    } cases[] = {
        {"two.psf.gz", &two, ""},
        {"trailing.psf.gz", &trailing, ""},
        {"cut.psf.gz", &cut, "cannot be read: unexpected end of file"},
    };
    for (const Case& c : cases) {
        FILE* f = fopen(Path(c.name).c_str(), "wb");
        fwrite(c.file->data(), 1, c.file->size(), f);
        fclose(f);
        host::vga::PsfFont font;
        std::string error;
        EXPECT_EQ(c.error[0] == 0, host::vga::ReadPsfFont(Path(c.name), font, error)) << c.name;
        EXPECT_EQ(c.error, error) << c.name;
        if (c.error[0] == 0) {
            EXPECT_EQ(2u, font.GlyphOf('Z').value_or(99)) << c.name;
        }
    }
}

}  // namespace
