// The picture as a PNG image in the VGA's text look: 8 x 16 pixel cells, the VGA palette.
#pragma once

#include <string>

#include "tools/bbsview/picture.h"

namespace bbsview {

// The PNG file's bytes, 640 pixels wide and 16 per row high. Blinking cells are drawn in their
// visible phase (character shown, background 0-7); with iCE colours bit 7 brightens the
// background instead. On failure returns false with the reason in error.
bool RenderPng(const Picture& picture, bool ice, std::string& png, std::string& error);

}  // namespace bbsview
