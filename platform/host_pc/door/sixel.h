// The picture as a Sixel image of 640 x 400 (each pixel of mode 13h as 2 x 2), written here:
// for this picture, 256 colours at most and long runs, a writer of its own is short and
// quick. The colours go as registers 0 to 255, the palette's entries, in percent.
#pragma once

#include <stdint.h>

#include <string>

namespace host::door {

// Appends the image, a DCS string, to out; the terminal draws it at the cursor.
void AppendSixelImage(const uint8_t* pixels, const uint8_t* dac, std::string& out);

}  // namespace host::door
