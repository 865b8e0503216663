// The front end's item layout (linux_front_ends/sentolar/item_layout.cpp), which --check uses to show
// where each configuration item came from, walks the bytes as the program's reader does: for
// every file of the table it finds the same items that ReadItem returns, and ends where
// ReadItem raises 62.
#include "linux_front_ends/sentolar/item_layout.h"
#include "generator_test.h"

namespace {

using sentolar_host::ItemLayout;
using sentolar_host::LayOutItems;
using End = ItemLayout::End;

struct LaidOut {
    std::string value;  // as ReadItem returns it
    int first_line;
    int last_line;
    End end;
    bool quoted = false;
    int tabs = 0;
    int line_feeds = 0;
};

struct LayoutCase {
    const char* what;
    std::string bytes;
    std::vector<LaidOut> items;  // after them the next item raises 62, unless there are 13
};

const LayoutCase kCases[] = {
    {"one item a line", "a\r\nb\r\n", {{"a", 1, 1, End::LineEnd}, {"b", 2, 2, End::LineEnd}}},
    {"a comma splits a line", "a, b\r\nc",
     {{"a", 1, 1, End::Comma}, {"b", 1, 1, End::LineEnd}, {"c", 2, 2, End::EndOfFile}}},
    {"tabs dropped", "\tx\ty\r\n", {{"xy", 1, 1, End::LineEnd, false, 2}}},
    {"line feeds alone run lines together", "a\nb\nc\n", {{"abc", 1, 3, End::EndOfFile, false, 0, 3}}},
    {"text after a closing quote", "\"q, r\"  x\r\n",
     {{"q, r", 1, 1, End::TextAfterQuote, true}, {"x", 1, 1, End::LineEnd}}},
    {"a quoted item over two lines", "\"two\r\nlines\"\r\nz",
     {{"two\r\nlines", 1, 2, End::LineEnd, true}, {"z", 3, 3, End::EndOfFile}}},
    {"byte 26 at the start of a line", "a\r\n\x1a b", {{"a", 1, 1, End::LineEnd}}},
    {"byte 26 after an item", "a\x1a", {{"a", 1, 1, End::EndMark}}},
    {"leading blanks skipped, trailing kept", "   lead  \r\n", {{"lead  ", 1, 1, End::LineEnd}}},
    {"a carriage return alone ends a line", "a\rb", {{"a", 1, 1, End::LineEnd}, {"b", 2, 2, End::EndOfFile}}},
    {"an empty file", "", {}},
};

class ItemLayoutTest : public GeneratorTest {};

TEST_F(ItemLayoutTest, MeetsTheItemsOfTheReader) {
    for (const LayoutCase& c : kCases) {
        SCOPED_TRACE(c.what);
        Make("LAYOUT.CFG", c.bytes);
        std::vector<ItemLayout> layout = LayOutItems(c.bytes, 13);
        ASSERT_EQ(c.items.size(), layout.size());
        OpenFile(1, "LAYOUT.CFG", FileMode::Input);
        for (size_t i = 0; i < layout.size(); ++i) {
            SCOPED_TRACE("item " + std::to_string(i + 1));
            Text item;
            ASSERT_EQ(0, ErrorOf([&] { item = ReadItem(1); }));
            EXPECT_EQ(c.items[i].value, AsString(item));
            EXPECT_EQ(c.items[i].first_line, layout[i].first_line);
            EXPECT_EQ(c.items[i].last_line, layout[i].last_line);
            EXPECT_EQ(c.items[i].end, layout[i].end);
            EXPECT_EQ(c.items[i].quoted, layout[i].quoted);
            EXPECT_EQ(c.items[i].tabs, layout[i].tabs_dropped);
            EXPECT_EQ(c.items[i].line_feeds, layout[i].line_feeds_dropped);
        }
        EXPECT_EQ(62, ErrorOf([] { ReadItem(1); }));
        CloseFile(1);
    }
}

}  // namespace
