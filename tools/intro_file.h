// An intro executable (ELF or MZ) held in memory by the host tools: its load image, its
// self-check stamp and its scroll-text trailer. The layouts are the ones the programs read at
// run time: for MZ the header's size fields (tools/mzexe/mz_header.h), which the DOS build
// fixes when it links; for ELF host_common/elf_layout.h, which the host backend reads too.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

namespace tools {

constexpr uint16_t kMaxScrollTextBytes = 5000;

struct IntroFile {
    std::string path;
    std::vector<uint8_t> bytes;   // the whole file
    uint32_t image_bytes = 0;     // the load image: what the self-check covers
    uint32_t trailer_offset = 0;  // where the trailer begins: MZ the same, ELF after the
                                  // debugging information and the section table
    uint32_t mode = 0;            // its permission bits
};

// Reads the whole file and finds its load image. false with a message when the file is not a
// regular file, cannot be read whole, or is neither an MZ nor an ELF executable.
bool ReadIntroFile(const std::string& path, IntroFile& file, std::string& error);
// Finds the load image and the trailer's offset in the bytes by their magic (MZ or ELF); false
// with a message for anything else.
bool FindImageLayout(IntroFile& file, std::string& error);

// The self-check's checksum of the load image, the 8 bytes from field_offset as zero.
uint32_t ImageChecksum(const IntroFile& file, uint32_t field_offset);

// The offsets of every copy of the stamp tag inside the load image.
std::vector<uint32_t> FindStampTags(const IntroFile& file);
// true when the load image holds the tag once and its stamp matches it, as the intro checks at
// start; else false with a message.
bool CheckStamp(const IntroFile& file, std::string& error);

// The trailer as the intro reads it: the length field (absent when the file ends before it)
// and the text bytes the intro would show (never more than the file holds, nor 5,000), then
// the board's title and slogan when a whole record follows the whole text (empty: built-in).
struct Trailer {
    bool has_length_field = false;
    uint16_t length_field = 0;
    std::string text;
    bool has_record = false;
    std::string title;
    std::string slogan;
};
Trailer ReadTrailer(const IntroFile& file);

// Overwrites bytes of the file on disk at an offset. false with a message on failure.
bool WriteAt(const std::string& path, uint32_t offset, const uint8_t* data, size_t count,
             std::string& error);
// The record after the text for the board's title and slogan (code page 437, within their
// capacities); "" when both are empty, so that the intro draws its built-in ones.
std::string BoardRecordBytes(const std::string& title, const std::string& slogan);

// Replaces the file on disk by its load image and the trailer for text, followed by record
// (BoardRecordBytes), by the host's one rule for output files (host_common/replace_file.h), so
// that a failure leaves it as it was.
bool ReplaceTrailer(const IntroFile& file, const std::string& text, std::string& error,
                    const std::string& record = "");

}  // namespace tools
