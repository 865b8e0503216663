// The title-and-slogan record after the scroll text: what is read back, and what is refused.
#include <gtest/gtest.h>

#include <string>

#include "intro/board_record.h"

namespace {

std::string Record(const std::string& title, const std::string& slogan) {
    uint8_t out[kBoardRecordLargestBytes];
    uint8_t count = FormatBoardRecord(title.c_str(), slogan.c_str(), out);
    return std::string(reinterpret_cast<const char*>(out), count);
}

bool Parse(const std::string& bytes, BoardRecord& record) {
    return ParseBoardRecord(reinterpret_cast<const uint8_t*>(bytes.data()), uint16_t(bytes.size()),
                            record);
}

TEST(BoardRecord, WrittenRecordsReadBack) {
    struct Case {
        std::string title, slogan;
    } cases[] = {{"A", ""}, {"", "s"}, {std::string(10, 'W'), std::string(40, 's')}, {"\x8e", "\xe1"}};
    for (const Case& c : cases) {
        BoardRecord record;
        std::string bytes = Record(c.title, c.slogan);
        EXPECT_EQ(6 + c.title.size() + c.slogan.size(), bytes.size());
        ASSERT_TRUE(Parse(bytes + "anything after it", record)) << c.title;
        EXPECT_EQ(c.title, record.title);
        EXPECT_EQ(c.slogan, record.slogan);
    }
}

TEST(BoardRecord, DamagedRecordsLeaveTheBuiltInTexts) {
    std::string whole = Record("BACH", "Am Bach");
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"nothing", ""},
        {"the tag alone", "TiSl"},
        {"cut in the slogan", whole.substr(0, whole.size() - 1)},
        {"another tag", "TiSX" + whole.substr(4)},
        {"a title of 11", "TiSl\x0b" + std::string(11, 'A') + std::string(1, '\0')},
        {"a slogan of 41", std::string("TiSl\x01" "A\x29") + std::string(41, 's')},
        {"a zero byte in the title", std::string("TiSl\x02" "A\0\0", 8)},
    };
    for (const Case& c : cases) {
        BoardRecord record;
        EXPECT_FALSE(Parse(c.bytes, record)) << c.what;
        EXPECT_STREQ("", record.title) << c.what;
        EXPECT_STREQ("", record.slogan) << c.what;
    }
}

}  // namespace
