// Reader for Linux console fonts.
//
// PSF1: 36h 04h, mode byte (01h: 512 glyphs instead of 256; 02h or 04h: a Unicode table
//       follows), bytes per glyph (= rows, 8 pixels wide); the glyphs; then per glyph
//       16-bit little-endian code points ended by FFFFh, FFFEh starting sequences.
// PSF2: 72h B5h 4Ah 86h, then 32-bit little-endian version, header size, flags (01h: Unicode
//       table), glyph count, bytes per glyph, height, width; the glyphs from header size on;
//       then per glyph UTF-8 characters ended by FFh, FEh starting sequences.
//
// A gzip-compressed file (1Fh 8Bh) is unpacked with zlib, opened by its soname (PC_ZLIB_SONAME)
// when the first such file is read: the fonts that bbs-intro ships are plain, so that a start
// needs neither the library nor the unpacking.
#include "font_psf.h"

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>

#include "host_common/shared_library.h"

#ifndef PC_ZLIB_SONAME
#error "the build gives PC_ZLIB_SONAME"
#endif

namespace host::vga {
namespace {

uint32_t Le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// One UTF-8 character from p (at most end); 0xFFFFFFFF for a malformed one. Moves p on.
uint32_t NextUtf8(const uint8_t*& p, const uint8_t* end) {
    uint8_t lead = *p++;
    int more = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (more < 0) return 0xFFFFFFFF;
    uint32_t code_point = more == 0 ? lead : lead & (0x3F >> more);
    for (int i = 0; i < more; ++i) {
        if (p == end || (*p & 0xC0) != 0x80) return 0xFFFFFFFF;
        code_point = code_point << 6 | (*p++ & 0x3F);
    }
    return code_point;
}

void ReadUnicode1(const uint8_t* p, const uint8_t* end, PsfFont& font) {
    uint32_t glyph = 0;
    bool in_sequence = false;
    for (; p + 1 < end && glyph < font.glyph_count; p += 2) {
        uint32_t value = uint32_t(p[0]) | uint32_t(p[1]) << 8;
        if (value == 0xFFFF) {
            ++glyph;
            in_sequence = false;
        } else if (value == 0xFFFE) {
            in_sequence = true;
        } else if (!in_sequence) {
            font.glyph_of.push_back(uint64_t(value) << 32 | glyph);
        }
    }
}

void ReadUnicode2(const uint8_t* p, const uint8_t* end, PsfFont& font) {
    uint32_t glyph = 0;
    bool in_sequence = false;
    while (p < end && glyph < font.glyph_count) {
        if (*p == 0xFF) {
            ++p;
            ++glyph;
            in_sequence = false;
        } else if (*p == 0xFE) {
            ++p;
            in_sequence = true;
        } else {
            uint32_t code_point = NextUtf8(p, end);
            if (!in_sequence && code_point != 0xFFFFFFFF) font.glyph_of.push_back(uint64_t(code_point) << 32 | glyph);
        }
    }
}

// The table lists the glyphs in order, so of the entries of one code point the first has the
// lowest glyph: after the sort it is the one kept.
void KeepFirstGlyphs(std::vector<uint64_t>& glyph_of) {
    std::sort(glyph_of.begin(), glyph_of.end());
    glyph_of.erase(std::unique(glyph_of.begin(), glyph_of.end(),
                               [](uint64_t a, uint64_t b) { return a >> 32 == b >> 32; }),
                   glyph_of.end());
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = strerror(errno);
        return false;
    }
    uint8_t chunk[16384];
    ssize_t count;
    while ((count = read(fd, chunk, sizeof chunk)) != 0) {
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            error = std::string("cannot be read: ") + strerror(errno);
            close(fd);
            return false;
        }
        bytes.insert(bytes.end(), chunk, chunk + count);
    }
    close(fd);
    return true;
}

struct Zlib {
    decltype(&::inflateInit2_) inflateInit2_;
    decltype(&::inflate) inflate;
    decltype(&::inflateReset) inflateReset;
    decltype(&::inflateEnd) inflateEnd;
};

// Loaded on the first call; null, with error naming what is missing, when it cannot be.
const Zlib* OpenZlib(std::string& error) {
    static const char* const kNames[] = {"inflateInit2_", "inflate", "inflateReset", "inflateEnd"};
    static_assert(sizeof(Zlib) == sizeof kNames / sizeof kNames[0] * sizeof(void*));
    static bool asked = false;
    static bool found = false;
    static std::string why;
    static Zlib zlib;
    if (!asked) {
        asked = true;
        void* functions[sizeof kNames / sizeof kNames[0]];
        found = host_common::OpenSharedLibrary(PC_ZLIB_SONAME, kNames, functions,
                                               int(sizeof kNames / sizeof kNames[0]), why);
        if (found) memcpy(&zlib, functions, sizeof functions);
    }
    if (!found) error = "it is gzip-compressed and needs zlib: " + why;
    return found ? &zlib : nullptr;
}

// Every gzip member of packed, one after the other; bytes after a member that start no other
// are left, as gzip -d leaves them.
bool Gunzip(const std::vector<uint8_t>& packed, std::vector<uint8_t>& unpacked, std::string& error) {
    const Zlib* zlib = OpenZlib(error);
    if (zlib == nullptr) return false;
    z_stream stream{};
    if (zlib->inflateInit2_(&stream, 16 + MAX_WBITS, ZLIB_VERSION, int(sizeof stream)) != Z_OK) {
        error = "zlib cannot start";
        return false;
    }
    stream.next_in = const_cast<Bytef*>(packed.data());
    stream.avail_in = uInt(packed.size());
    uint8_t chunk[16384];
    int result = Z_OK;
    while (result == Z_OK) {
        stream.next_out = chunk;
        stream.avail_out = sizeof chunk;
        result = zlib->inflate(&stream, Z_NO_FLUSH);
        unpacked.insert(unpacked.end(), chunk, chunk + (sizeof chunk - stream.avail_out));
        bool another = stream.avail_in >= 2 && stream.next_in[0] == 0x1F && stream.next_in[1] == 0x8B;
        if (result == Z_STREAM_END && another) result = zlib->inflateReset(&stream);
    }
    bool whole = result == Z_STREAM_END;
    if (!whole)
        error = result == Z_BUF_ERROR ? "unexpected end of file"
                : stream.msg != nullptr ? stream.msg : "damaged compressed data";
    zlib->inflateEnd(&stream);
    return whole;
}

}  // namespace

std::optional<uint32_t> PsfFont::GlyphOf(uint32_t code_point) const {
    auto found = std::lower_bound(glyph_of.begin(), glyph_of.end(), uint64_t(code_point) << 32);
    if (found == glyph_of.end() || *found >> 32 != code_point) return std::nullopt;
    return uint32_t(*found);
}

bool ParsePsfFont(const std::vector<uint8_t>& bytes, PsfFont& font, std::string& error) {
    font = PsfFont{};
    const uint8_t* data = bytes.data();
    size_t size = bytes.size();
    size_t glyphs_at = 0;
    bool has_table = false;
    bool version2 = false;

    if (size >= 4 && data[0] == 0x36 && data[1] == 0x04) {
        uint8_t mode = data[2];
        font.glyph_count = (mode & 0x01) ? 512 : 256;
        font.bytes_per_glyph = font.height = data[3];
        font.width = 8;
        glyphs_at = 4;
        has_table = (mode & 0x06) != 0;
    } else if (size >= 32 && Le32(data) == 0x864AB572) {
        uint32_t header_size = Le32(data + 8);
        has_table = (Le32(data + 12) & 1) != 0;
        font.glyph_count = Le32(data + 16);
        font.bytes_per_glyph = Le32(data + 20);
        font.height = Le32(data + 24);
        font.width = Le32(data + 28);
        glyphs_at = header_size;
        version2 = true;
        if (header_size < 32 || font.width == 0 || font.height == 0 ||
            font.bytes_per_glyph != font.height * ((font.width + 7) / 8) ||
            font.glyph_count > 65536) {
            error = "the PSF2 header is not consistent";
            return false;
        }
    } else {
        error = "not a PSF font (no PSF1 or PSF2 magic number)";
        return false;
    }

    if (font.bytes_per_glyph == 0 || font.glyph_count == 0) {
        error = "the font has no glyphs";
        return false;
    }
    size_t glyph_bytes = size_t(font.glyph_count) * font.bytes_per_glyph;
    if (glyphs_at > size || size - glyphs_at < glyph_bytes) {
        error = "the font file ends inside its glyphs";
        return false;
    }
    font.glyphs.assign(data + glyphs_at, data + glyphs_at + glyph_bytes);
    if (has_table) {
        const uint8_t* table = data + glyphs_at + glyph_bytes;
        if (version2) ReadUnicode2(table, data + size, font);
        else ReadUnicode1(table, data + size, font);
        KeepFirstGlyphs(font.glyph_of);
    }
    return true;
}

bool ReadPsfFont(const std::string& path, PsfFont& font, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, bytes, error)) return false;
    if (bytes.size() >= 2 && bytes[0] == 0x1F && bytes[1] == 0x8B) {
        std::vector<uint8_t> unpacked;
        if (!Gunzip(bytes, unpacked, error)) {
            error = "cannot be read: " + error;
            return false;
        }
        bytes.swap(unpacked);
    }
    return ParsePsfFont(bytes, font, error);
}

}  // namespace host::vga
