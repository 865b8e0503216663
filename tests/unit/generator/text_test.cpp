// Text operations: upper case, fixed-width fields, parts, repeats, number values, the length
// limit, and text memory given back.
#include <cmath>

#include "generator_test.h"

namespace {

using Texts = GeneratorTest;

TEST_F(Texts, UpperCase) {
    struct Case {
        std::string expected, text;
    };
    const Case cases[] = {
        {"ABCXYZ", "abcxyz"},
        {"MY.CFG", "my.cfg"},
        {"  A B  ", "  a b  "},
        // ae oe ue e-acute n-tilde a-ring c-cedilla get their capitals
        {"\x8E\x99\x9A\x90\xA5\x8F\x80", "\x84\x94\x81\x82\xA4\x86\x87"},
        // other bytes stay: sharp s, a-grave, capitals, digits, braces, 255
        {"\xE1\x85\x8E{}09@[`\xFF", "\xE1\x85\x8E{}09@[`\xFF"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(AsString(UpperCase(View(c.text))), c.expected) << c.text;
}

TEST_F(Texts, FormatField) {
    const std::string field28 = "\\" + std::string(26, ' ') + "\\";
    struct Case {
        std::string expected, field_template, text;
    };
    const Case cases[] = {
        {"0123456789" + std::string(18, ' '), field28, "0123456789"},
        {std::string(40, 'x').substr(0, 28), field28, std::string(40, 'x')},
        {std::string(28, ' '), field28, ""},
        {std::string(28, 'y'), field28, std::string(28, 'y')},
        {"ab", "\\\\", "abc"},
        {"a  ", "\\ \\", "a"},
        {std::string(255, 'z'), "\\" + std::string(253, ' ') + "\\", std::string(300, 'z')},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AsString(FormatField(View(c.field_template), View(c.text))), c.expected) << c.field_template;
}

TEST_F(Texts, FormatFieldRejectsTemplatesWithoutAField) {
    const std::string bad[] = {
        "",
        "\\",
        "\\   ",                               // no closing backslash
        "\\ x \\",                             // not a blank inside
        " \\ \\",                              // something before the field
        "\\ \\x",                              // something after it
        "\\" + std::string(254, ' ') + "\\",   // 256 wide
    };
    for (const std::string& t : bad) EXPECT_EQ(ErrorOf([&] { FormatField(View(t), "abc"); }), 5) << t;
}

TEST_F(Texts, PartsOfTexts) {
    EXPECT_EQ(AsString(LeftPart("05-07-2026", 2)), "05");
    EXPECT_EQ(AsString(LeftPart("ab", 5)), "ab");
    EXPECT_EQ(AsString(LeftPart("ab", 0)), "");
    EXPECT_EQ(AsString(MidPart("05-07-2026", 4, 2)), "07");
    EXPECT_EQ(AsString(MidPart("abc", 2, 10)), "bc");
    EXPECT_EQ(AsString(MidPart("abc", 4, 1)), "");
    EXPECT_EQ(AsString(MidPart("abc", 99, 1)), "");
    EXPECT_EQ(AsString(RightPart("05-07-2026", 4)), "2026");
    EXPECT_EQ(AsString(RightPart("ab", 3)), "ab");
    EXPECT_EQ(ErrorOf([] { LeftPart("ab", -1); }), 5);
    EXPECT_EQ(ErrorOf([] { MidPart("ab", 0, 1); }), 5);
    EXPECT_EQ(ErrorOf([] { MidPart("ab", 1, -1); }), 5);
    EXPECT_EQ(ErrorOf([] { RightPart("ab", -1); }), 5);
}

TEST_F(Texts, CharactersAndRepeats) {
    EXPECT_EQ(AsString(CharacterText(255)), "\xFF");
    EXPECT_EQ(AsString(CharacterText(0)), std::string(1, '\0'));
    EXPECT_EQ(ErrorOf([] { CharacterText(256); }), 5);
    EXPECT_EQ(ErrorOf([] { CharacterText(-1); }), 5);
    EXPECT_EQ(AsString(RepeatCharacter(0, "x")), "");
    EXPECT_EQ(AsString(RepeatCharacter(3, "ab")), "aaa");
    EXPECT_EQ(AsString(RepeatCharacter(79, "\xCD")), std::string(79, '\xCD'));
    EXPECT_EQ(ErrorOf([] { RepeatCharacter(-1, "x"); }), 5);
    EXPECT_EQ(ErrorOf([] { RepeatCharacter(1, ""); }), 5);
    EXPECT_EQ(ErrorOf([] { RepeatCharacter(32751, "x"); }), 15);
    EXPECT_EQ(RepeatCharacter(32750, "x").Length(), 32750);
}

TEST_F(Texts, EqualityCountsCaseAndLength) {
    EXPECT_TRUE(TextEquals("A", "A"));
    EXPECT_FALSE(TextEquals("A", "a"));
    EXPECT_FALSE(TextEquals("A", "A "));
    EXPECT_TRUE(TextEquals("", ""));
}

TEST_F(Texts, NumberValue) {
    struct Case {
        double expected;
        std::string text;
    };
    const Case cases[] = {
        {5, "05"}, {12, "12-31-2026"}, {7, " \t\n7"}, {-3, "-3"}, {0, ""}, {0, "x1"}, {2.5, "2.5"}, {-0.375, "-0.375"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberValue(View(c.text)).scaled, std::llround(std::ldexp(c.expected, kNumberFractionBits))) << c.text;
}

TEST_F(Texts, LongestTextAndOneByteMore) {
    Text text;
    std::string piece(1000, 'p');
    for (int i = 0; i < 32; ++i) text.Append(piece.data(), 1000);
    text.Append(piece.data(), 750);
    EXPECT_EQ(text.Length(), 32750);
    EXPECT_EQ(ErrorOf([&] { text.Append("x", 1); }), 15);
    EXPECT_EQ(text.Length(), 32750);
}

TEST_F(Texts, ValueSemanticsAndMemoryGivenBack) {
    size_t before = TextMemoryAvailable();
    {
        Text a = MakeText("first");
        Text b = a;
        b.Append("!", 1);
        EXPECT_EQ(AsString(a), "first");
        EXPECT_EQ(AsString(b), "first!");
        a = b;
        b = MakeText("other");
        EXPECT_EQ(AsString(a), "first!");
        std::string big(20000, 'g');
        Text c(big.data(), 20000);
        c.Append(big.data(), 10000);  // grows where it stands or moves
        EXPECT_EQ(c.Length(), 30000);
        EXPECT_LT(TextMemoryAvailable(), before);
    }
    EXPECT_EQ(TextMemoryAvailable(), before);
}

}  // namespace

namespace {

TEST_F(Texts, RunningOutOfTextMemoryRaises14) {
    size_t before = TextMemoryAvailable();
    std::vector<Text> texts;
    texts.reserve(1000);
    std::string big(32750, 'm');
    int error = ErrorOf([&] {
        for (int i = 0; i < 1000; ++i) texts.push_back(Text(big.data(), 32750));
    });
    EXPECT_EQ(error, 14);
    EXPECT_LT(texts.size() * 32750, before + 32750);
    texts.clear();
    EXPECT_EQ(TextMemoryAvailable(), before);
}

}  // namespace
