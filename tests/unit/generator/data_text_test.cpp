// The built-in data text: the twelve month abbreviations, May with its byte 255, then error 4.
#include "generator_test.h"

namespace {

using DataText = GeneratorTest;

TEST_F(DataText, GivesTheMonthTableThenErrorFour) {
    const std::string months[] = {"Jan.", "Feb.", "Mrz.", "Apr.", "Mai\xFF", "Juni",
                                  "Juli", "Aug.", "Sep.", "Okt.", "Nov.", "Dez."};
    for (const std::string& month : months) {
        Text item = ReadDataItem();
        EXPECT_EQ(AsString(item), month);
        EXPECT_EQ(item.Length(), 4);
    }
    EXPECT_EQ(ErrorOf([] { ReadDataItem(); }), 4);
    EXPECT_EQ(ErrorOf([] { ReadDataItem(); }), 4);
    RestoreDataText();
    EXPECT_EQ(AsString(ReadDataItem()), "Jan.");
}

}  // namespace
