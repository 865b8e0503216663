// The stand-ins for typographic characters that code page 437 lacks.
#include <gtest/gtest.h>

#include "host_common/cp437.h"

namespace {

struct StandInCase {
    const char* expected;  // nullptr: no stand-in
    char32_t character;
};

const StandInCase kStandInCases[] = {
    // quotation marks and the apostrophe
    {"'", 0x2018}, {"'", 0x2019}, {"'", 0x201A}, {"'", 0x00B4},
    {"\"", 0x201C}, {"\"", 0x201D}, {"\"", 0x201E}, {"<", 0x2039}, {">", 0x203A},
    // dashes and the minus sign
    {"-", 0x2010}, {"-", 0x2011}, {"-", 0x2013}, {"--", 0x2014}, {"-", 0x2212},
    {"...", 0x2026},
    // spaces: the no-break space too, although byte 255 would show it
    {" ", 0x00A0}, {" ", 0x2009}, {" ", 0x202F}, {" ", 0x3000},
    // characters that vanish
    {"", 0x00AD}, {"", 0x200B}, {"", 0xFEFF},
    // code page 437 has its own byte for these: no stand-in
    {nullptr, 0x00AB}, {nullptr, 0x00BB}, {nullptr, 0x2022}, {nullptr, 0x00E4}, {nullptr, 'a'},
    // nothing to stand in for these
    {nullptr, 0x20AC}, {nullptr, 0x0142}, {nullptr, 0x1F600}, {nullptr, 0x0009}, {nullptr, 0x00F8},
};

TEST(Cp437, TransliterationTable) {
    for (const StandInCase& c : kStandInCases) {
        SCOPED_TRACE(testing::Message() << "U+" << std::hex << uint32_t(c.character));
        std::optional<std::string_view> stand_in = cp437::Transliteration(c.character);
        if (c.expected == nullptr) {
            EXPECT_FALSE(stand_in.has_value());
        } else {
            ASSERT_TRUE(stand_in.has_value());
            EXPECT_EQ(c.expected, *stand_in);
        }
    }
}

// A stand-in must itself be plain: printable ASCII, the same bytes in code page 437.
TEST(Cp437, StandInsArePrintableAscii) {
    for (char32_t c = 0; c < 0x10000; ++c) {
        std::optional<std::string_view> stand_in = cp437::Transliteration(c);
        if (!stand_in) continue;
        for (char b : *stand_in) EXPECT_TRUE(b >= 0x20 && b < 0x7F) << "U+" << std::hex << uint32_t(c);
        // The only character with a byte of its own that still gets a stand-in is U+00A0.
        if (c != 0x00A0) {
            EXPECT_LT(cp437::FromUnicode(c), 0) << "U+" << std::hex << uint32_t(c);
        }
    }
}

}  // namespace
