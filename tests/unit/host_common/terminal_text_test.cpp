// The visible form of bytes from a user's files in a message.
#include <gtest/gtest.h>

#include "host_common/terminal_text.h"

namespace {

struct SafeCase {
    std::string expected;
    std::string text;
};

const SafeCase kSafeCases[] = {
    // text a terminal shows as it is, UTF-8 and the backslash included
    {"Time is money.", "Time is money."},
    {"caf\xC3\xA9 \xE2\x94\x9C \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE2\x94\x9C \xF0\x9F\x98\x80"},
    {"C:\\BBS\\x1B", "C:\\BBS\\x1B"},
    {"\xC2\xA0", "\xC2\xA0"},  // U+00A0, the first character after the C1 controls
    // line ends, tabs and the other control bytes, DEL
    {"caf\xC3\xA9\\n\\x1B[31mred", "caf\xC3\xA9\n\x1B[31mred"},
    {"a\\r\\nb\\tc", "a\r\nb\tc"},
    {"\\x00\\x07\\x08\\x1F\\x7F", std::string("\0\x07\x08\x1F\x7F", 5)},
    {"\\x1B]0;title\\x07", "\x1B]0;title\x07"},
    // the C1 controls as UTF-8 (U+009B is a CSI to some terminals), and bytes that are no UTF-8
    {"\\u009B31m \\u0085 \\u0080", "\xC2\x9B" "31m \xC2\x85 \xC2\x80"},
    {"\\x9B31m \\xFF \\x81", "\x9B" "31m \xFF \x81"},
    {"\\xE2\\x94", "\xE2\x94"},           // cut off
    {"\\xC0\\xAF", "\xC0\xAF"},           // overlong
    {"\\xED\\xA0\\x80", "\xED\xA0\x80"},  // a surrogate
};

TEST(TerminalText, SafeTable) {
    for (const SafeCase& c : kSafeCases) {
        SCOPED_TRACE(c.expected);
        std::string safe = terminal_text::Safe(c.text);
        EXPECT_EQ(c.expected, safe);
        // what is safe already stays as it is
        EXPECT_EQ(safe, terminal_text::Safe(safe));
        for (char byte : safe) EXPECT_FALSE(uint8_t(byte) < 0x20 || uint8_t(byte) == 0x7F);
    }
}

}  // namespace
