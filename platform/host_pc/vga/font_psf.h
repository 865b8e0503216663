// Reader for Linux console fonts (PSF version 1 and 2, gzip-compressed or not).
#pragma once

#include <stdint.h>

#include <optional>
#include <string>
#include <vector>

namespace host::vga {

struct PsfFont {
    uint32_t glyph_count = 0;
    uint32_t width = 0;            // pixels
    uint32_t height = 0;           // pixel rows
    uint32_t bytes_per_glyph = 0;  // rows of (width + 7) / 8 bytes, top row first, bit 7 leftmost
    std::vector<uint8_t> glyphs;
    // From the font's Unicode table, when it has one: each code point with the first glyph that
    // shows it, as code point << 32 | glyph, in ascending order (one sort, where a tree would
    // take an allocation per entry at every start). Sequences (a base character with combining
    // marks) are left out.
    std::vector<uint64_t> glyph_of;

    const uint8_t* Glyph(uint32_t index) const { return &glyphs[size_t(index) * bytes_per_glyph]; }
    // The first glyph that shows the code point, if the table names one.
    std::optional<uint32_t> GlyphOf(uint32_t code_point) const;
};

// Reads a font file; on failure returns false with the reason in error.
bool ReadPsfFont(const std::string& path, PsfFont& font, std::string& error);
// The same from bytes already in memory.
bool ParsePsfFont(const std::vector<uint8_t>& bytes, PsfFont& font, std::string& error);

}  // namespace host::vga
