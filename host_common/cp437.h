// Code page 437, the PC's character set, to and from Unicode and UTF-8: the one table that the
// host backend (screens, fonts, keyboard) and the host tools share. Host programs only; the
// DOS build never sees it.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <optional>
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

// The plain text that stands in for a character when text from today's editors goes into a
// PC file: curly quotes become ' and ", dashes - (an em dash --), the ellipsis ..., the acute
// accent typed for an apostrophe ', every no-break or typographic space a blank (the no-break
// space has byte 255, but that byte only looks blank: nothing on a board takes it for a word
// break), and soft hyphens, zero-width characters and the byte-order mark nothing. No value for
// every other character, including those that code page 437 has (the guillemets, the bullet)
// and those it cannot stand in for.
std::optional<std::string_view> Transliteration(char32_t character);

// Code page 437 bytes as UTF-8.
std::string ToUtf8(std::string_view bytes);

// Decodes one UTF-8 character at the start of bytes (count of them available): its length,
// or 0 for a malformed, overlong, surrogate or cut-off sequence.
size_t DecodeUtf8(const char* bytes, size_t count, char32_t& character);

// One character (any code point up to U+10FFFF) as UTF-8, 1 to 4 bytes.
std::string EncodeUtf8(char32_t character);

// UTF-8 as code page 437 bytes. On failure returns false and says in error what stopped it:
// the byte that is no UTF-8, or the character (by code point) that has no code page 437 form,
// with its position counted in characters from 1.
bool FromUtf8(std::string_view utf8, std::string& bytes, std::string& error);

}  // namespace cp437
