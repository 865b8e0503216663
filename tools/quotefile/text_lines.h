// Input text for quotefile: decoded from UTF-8, code page 437, Latin-1 or code page 850, and cut
// into numbered lines.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace quotefile {

enum class Encoding { kAuto, kUtf8, kCp437, kLatin1, kCp850 };

// "UTF-8", "code page 437", "Latin-1", "code page 850".
const char* EncodingName(Encoding encoding);
// The names the command line takes: utf-8, cp437, latin1, cp850.
bool ParseEncoding(std::string_view name, Encoding& encoding);

// Characters as Unicode code points. Bytes below 32 and 127 stay control characters (a TAB is a
// TAB, not the PC's picture character).
std::u32string DecodeText(std::string_view bytes, Encoding encoding);

// kAuto: UTF-8 when the whole file is well-formed UTF-8 (plain ASCII is too), else code page 437.
Encoding DetectEncoding(std::string_view bytes);
// Whether every byte is plain ASCII, which reads the same in every encoding.
bool IsAscii(std::string_view bytes);

// Calls visit with each line's number (from 1) and bytes; a line ends at LF, CR LF or a lone CR,
// and byte 26 ends the text, as on DOS. A last line without a line end counts; nothing after a
// final line end does. Stops early when visit returns false.
void ForEachLine(std::string_view bytes, const std::function<bool(int, std::string_view)>& visit);

}  // namespace quotefile
