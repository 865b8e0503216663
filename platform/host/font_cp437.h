// Code page 437, the PC's character set, as Unicode code points.
#pragma once

#include <stdint.h>

namespace host {

// The character that a PC shows for a code: 1 to 31 and 127 are the PC's picture characters
// (smileys, card suits, arrows), 0 shows as blank and is given as U+0020.
uint32_t Cp437ToUnicode(uint8_t code);
// The code page 437 code of a Unicode character, or -1 when it has none.
int UnicodeToCp437(uint32_t code_point);

}  // namespace host
