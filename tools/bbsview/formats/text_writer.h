// What the writers of the byte formats share: the picture's rows as characters, colour codes
// and CR LF line ends, so that the file fills exactly the cells of the picture.
#pragma once

#include <string>
#include <string_view>

#include "tools/bbsview/formats/format.h"

namespace bbsview {

// The byte of character, or nothing with why set for the bytes that move the cursor or end the
// file in every byte format (TAB, LF, CR, 26).
std::string PlainByte(uint8_t character, std::string& why);

// How one format says things. The writer asks for a colour code whenever the next cell's
// attribute differs from the one in force.
class TextDialect {
public:
    virtual ~TextDialect() = default;

    // The nearest attribute the format can give to attribute; sets why when that is another.
    virtual uint8_t Nearest(uint8_t attribute, std::string& why) {
        (void)why;
        return attribute;
    }
    // The code that puts attribute in force.
    virtual std::string Colour(uint8_t attribute) = 0;
    // The bytes that show character in attribute; following holds the characters of the next
    // cells up to the next colour code or line end, for a format in which the text would read as
    // a code. Empty with why set when the format has no way to show the character.
    virtual std::string Text(uint8_t character, std::string_view following, uint8_t attribute,
                             std::string& why) {
        (void)following;
        (void)attribute;
        return PlainByte(character, why);
    }
    // What ends the file, with attribute in force (by default a return to light grey on black,
    // so that the board's next prompt is not coloured).
    virtual std::string End(uint8_t attribute) { return attribute == kDefaultAttribute ? "" : Colour(kDefaultAttribute); }
};

// Every row up to its last cell that is not a light grey blank, then CR LF; a row filled to
// column 80 gets no line end, since the screen wraps there. The row after a full one starts with
// at least one cell, so that terminals that wrap late and those that wrap at once agree.
Written WriteText(const Picture& picture, TextDialect& dialect);

}  // namespace bbsview
