// Bytes from a user's files made fit to show in a message on a terminal: one line that nothing
// in the bytes can break, colour, retitle or move. Host programs only.
#pragma once

#include <string>
#include <string_view>

namespace terminal_text {

// The text with every byte that a terminal would act on shown as a visible escape, as C
// writes them: CR, LF and TAB as \r, \n and \t, the other bytes below 32 and DEL as \xNN (ESC
// is \x1B), the C1 control characters U+0080 to U+009F as \u0080 to \u009F, and each byte that
// is not part of valid UTF-8 as \xNN. Everything else, the backslash included, passes as it is,
// so text that is already safe comes back unchanged.
std::string Safe(std::string_view text);

}  // namespace terminal_text
