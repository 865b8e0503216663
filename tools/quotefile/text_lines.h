// Input text for quotefile: decoded from UTF-8 or code page 437 and cut into numbered lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quotefile {

enum class Encoding { kAuto, kUtf8, kCp437 };

// Characters as Unicode code points. Code page 437 bytes below 32 and 127 stay control
// characters (a TAB is a TAB, not the PC's picture character).
std::u32string DecodeText(std::string_view bytes, Encoding encoding);

// kAuto: UTF-8 when the whole file is well-formed UTF-8 (plain ASCII is too), else code page 437.
Encoding DetectEncoding(std::string_view bytes);

struct Line {
    int number;  // from 1
    std::u32string text;
};

// The lines of a text; a line ends at LF, CR LF or a lone CR, and byte 26 ends the text, as on
// DOS. A last line without a line end counts; nothing after a final line end does.
std::vector<Line> SplitLines(std::u32string_view text);

}  // namespace quotefile
