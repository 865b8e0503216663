// The 8 x 8 character shapes in the emulated ROMs, read from Debian's console fonts when the
// ROMs are first used: the copies that the package bbs-intro ships beside the program
// (<prefix>/share/bbs-intro/fonts/, so that it needs neither console package and their questions
// at install; unpacked, so that a start unpacks nothing), else the console packages' own
// (gzip-compressed). The build puts the same unpacked copies beside the intro it builds.
//
//   F000h:FA6Eh  system BIOS: codes 0-127, 8 bytes each (int 10h AX=1130h BH=03h)
//   C000h:0000h  video BIOS: 55h AAh and its size in 512-byte blocks, as an option ROM starts
//   C000h:0100h  video BIOS: codes 128-255 (int 10h AX=1130h BH=04h; int 1Fh on a PC)
//
// Codes 0-127 come from console-data's iso01a-8x8, whose first 128 glyphs, taken by code, are
// byte for byte the IBM PC BIOS table. Codes 128-255 are the code page 437 shapes, looked up
// by Unicode in console-setup's Uni2-VGA8. That font has no glyph of its own for five of them;
// they take the nearest shape it has. (Its Greek letters at E2h-EBh do not all look like their
// names: that is the font's own drawing, kept as it is.)
#include <string.h>
#include <unistd.h>

#include <string>

#include "host_common/cp437.h"
#include "font_psf.h"
#include "vga.h"

using namespace host::board;

namespace host::vga {
namespace {

constexpr char kLowFontName[] = "iso01a-8x8.psf";
constexpr char kHighFontName[] = "Uni2-VGA8.psf";
constexpr char kShippedFontFolder[] = "/share/bbs-intro/fonts/";  // under the prefix
constexpr char kConsoleFontFolder[] = "/usr/share/consolefonts/";
constexpr char kConsoleFontEnding[] = ".gz";
constexpr FarPtr kLowFont{0xF000, 0xFA6E};
constexpr FarPtr kVideoBios{0xC000, 0x0000};
constexpr FarPtr kHighFont{0xC000, 0x0100};

// Stand-ins for code page 437 characters that Uni2-VGA8 does not draw.
struct Substitute {
    uint32_t wanted;
    uint32_t shown;
    bool mirrored;  // the stand-in's shape flipped left to right
};
constexpr Substitute kSubstitutes[] = {
    // wanted  shown   mirrored
    {0x2310, 0x00AC, true},   // reversed not sign: the not sign the other way round
    {0x20A7, 0x0050, false},  // peseta sign: P
    {0x221E, 0x006F, false},  // infinity: o
    {0x2229, 0x006E, false},  // intersection: n
    {0x2261, 0x003D, false},  // identical to: =
};

uint8_t Mirror(uint8_t row) {
    uint8_t mirrored = 0;
    for (int bit = 0; bit < 8; ++bit)
        if (row & (1 << bit)) mirrored |= uint8_t(0x80 >> bit);
    return mirrored;
}

PsfFont ReadFont(const char* path, const char* package) {
    PsfFont font;
    std::string error;
    if (!ReadPsfFont(path, font, error))
        HaltMachine(std::string("the 8 x 8 font ") + path + " (Debian package " + package +
                  "): " + error);
    if (font.width != 8 || font.height != 8)
        HaltMachine(std::string("the font ") + path + " is not 8 x 8 pixels");
    return font;
}

// The host's own writes: they are no accesses of the program, whichever access of it the ROMs
// are made in.
void PutRom(FarPtr at, uint8_t value) { Memory()[Linear(at)] = value; }

void PutGlyph(FarPtr at, const uint8_t* rows, bool mirrored) {
    for (int row = 0; row < 8; ++row)
        PutRom(FarPtr{at.segment, uint16_t(at.offset + row)}, mirrored ? Mirror(rows[row]) : rows[row]);
}

// The shipped copy of a font if the program's own folder has one beside it, else the console
// package's.
std::string FontPath(const char* name) {
    const std::string& path = HostExecutablePath();
    if (!path.empty()) {
        std::string bin = path.substr(0, path.rfind('/'));
        std::string shipped = bin.substr(0, bin.rfind('/')) + kShippedFontFolder + name;
        if (access(shipped.c_str(), R_OK) == 0) return shipped;
    }
    return std::string(kConsoleFontFolder) + name + kConsoleFontEnding;
}

}  // namespace

void LoadRomFontsFrom(const char* low_path, const char* high_path) {
    PsfFont low = ReadFont(low_path, "console-data");
    for (int code = 0; code < 128; ++code)
        PutGlyph(FarPtr{kLowFont.segment, uint16_t(kLowFont.offset + 8 * code)}, low.Glyph(code),
                 false);

    PsfFont high = ReadFont(high_path, "console-setup-linux");
    PutRom(kVideoBios, 0x55);
    PutRom(FarPtr{kVideoBios.segment, 1}, 0xAA);
    PutRom(FarPtr{kVideoBios.segment, 2}, 0x40);  // 32 KiB
    static const uint8_t kBlank[8] = {};
    for (int code = 128; code < 256; ++code) {
        FarPtr at{kHighFont.segment, uint16_t(kHighFont.offset + 8 * (code - 128))};
        uint32_t wanted = cp437::ToUnicode(uint8_t(code));
        if (std::optional<uint32_t> found = high.GlyphOf(wanted)) {
            PutGlyph(at, high.Glyph(*found), false);
            continue;
        }
        const uint8_t* shape = kBlank;
        bool mirrored = false;
        for (const Substitute& substitute : kSubstitutes) {
            if (substitute.wanted != wanted) continue;
            if (std::optional<uint32_t> stand_in = high.GlyphOf(substitute.shown)) {
                shape = high.Glyph(*stand_in);
                mirrored = substitute.mirrored;
            }
        }
        PutGlyph(at, shape, mirrored);
    }
}

void LoadRomFonts() {
    LoadRomFontsFrom(FontPath(kLowFontName).c_str(), FontPath(kHighFontName).c_str());
}

}  // namespace host::vga

FarPtr host::board::HighFontPointer() { return vga::kHighFont; }
