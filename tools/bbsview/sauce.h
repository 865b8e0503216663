// SAUCE, the 128-byte record that art files carry after byte 26 (the SAUCE00 standard of ACiD
// Productions): who made the file, when, its type, its width and height, iCE colours, the font.
#pragma once

#include <stdint.h>

#include <optional>
#include <string>
#include <string_view>

#include "tools/bbsview/picture.h"

namespace bbsview {

constexpr size_t kSauceSize = 128;

struct Sauce {
    std::string title, author, group;  // at most 35, 20 and 20 characters, code page 437
    std::string date;                  // CCYYMMDD
    uint32_t file_size = 0;            // of the file before byte 26
    uint8_t data_type = 1;             // 1: character
    uint8_t file_type = 0;             // with data type 1: 0 ASCII, 1 ANSi, 4 PCBoard, 5 Avatar
    uint16_t width = 80, lines = 0;    // TInfo1, TInfo2
    bool ice = false;                  // TFlags bit 0: bit 7 is a bright background, not blink
    std::string font = "IBM VGA";      // TInfoS
};

// The record: "SAUCE", "00", the fields in their widths (strings padded with blanks, the font
// with zero bytes), little-endian numbers. Longer texts are cut.
std::string SauceRecord(const Sauce& sauce);

// The record at the end of a file, when its last 128 bytes are one.
std::optional<Sauce> ReadSauce(std::string_view bytes);

// The record as the dump shows it after the cells, the texts as UTF-8:
// sauce: "TITLE" by "AUTHOR" of "GROUP", 20260507, character/ANSi, 80 x 21, iCE colours, IBM VGA
std::string DescribeSauce(const Sauce& sauce);

// The bulletin's header title: the text after the blank that starts the row under the first
// rule (a row of 79 double lines), as wide as the layout's title field (29 in the English layout,
// whose date MM-DD-YYYY ends in column 78; 28 in the German one), without trailing blanks.
// Empty when the picture has no such rows.
std::string BulletinTitle(const Picture& picture);

}  // namespace bbsview
