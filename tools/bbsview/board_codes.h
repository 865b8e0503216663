// The @ codes that boards expand in display files (@CLS@, @PAUSE@, @USER@, @POS:40@, ...).
#pragma once

#include <stddef.h>

#include <string_view>

namespace bbsview {

// The length of the board code at the start of text, or 0 when none stands there. A board code
// is "@", an upper-case letter, up to 30 more upper-case letters, digits, ':' or '_', and "@".
size_t BoardCodeLength(std::string_view text);

}  // namespace bbsview
