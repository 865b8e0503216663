// Code page 437, the PC's character set, to and from Unicode and UTF-8: the one table that the
// host backend (screens, fonts, keyboard) and the host tools share. Host programs only; the
// DOS build never sees it.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <string_view>

namespace cp437 {

// The character each byte shows as on a PC screen: 1 to 31 and 127 are the PC's picture
// characters (smileys, card suits, arrows), 0 shows as a blank (U+0020), 255 as a no-break
// space (U+00A0).
char32_t ToUnicode(uint8_t byte);

// The same character as UTF-8 (1 to 3 bytes).
std::string_view Utf8Of(uint8_t byte);

// The byte that shows a character, or -1 when none does. Control characters (below U+0020,
// U+007F) have none, so a line end or a tab is never taken for a picture character; a few
// look-alikes that people type for the same shapes (Greek beta and mu, the ohm sign) count.
int FromUnicode(char32_t character);

// Code page 437 bytes as UTF-8.
std::string ToUtf8(std::string_view bytes);

// Decodes one UTF-8 character at the start of bytes (count of them available): its length,
// or 0 for a malformed, overlong, surrogate or cut-off sequence.
size_t DecodeUtf8(const char* bytes, size_t count, char32_t& character);

// UTF-8 as code page 437 bytes. On failure returns false and says in error what stopped it:
// the byte that is no UTF-8, or the character (by code point) that has no code page 437 form,
// with its position counted in characters from 1.
bool FromUtf8(std::string_view utf8, std::string& bytes, std::string& error);

}  // namespace cp437
