// Code page 437, the character set of the intro's scroll text, to and from UTF-8.
#pragma once

#include <stdint.h>

#include <string>

namespace tools {

// The Unicode character each byte shows as on a PC screen (codes 1 to 31 and 127 as their
// graphic shapes; code 0 as a blank).
char32_t Cp437ToUnicode(uint8_t byte);

// The code page 437 byte for a character, or -1 when it has none. Control characters have
// none: a scroll text holds no line ends or tabs.
int UnicodeToCp437(char32_t character);

// Code page 437 bytes as UTF-8.
std::string Cp437ToUtf8(const std::string& bytes);

// UTF-8 as code page 437 bytes. On failure returns false and says in error which character
// (named by its code point) at which position (counted in characters from 1) stopped it.
bool Utf8ToCp437(const std::string& utf8, std::string& bytes, std::string& error);

}  // namespace tools
