// The layout of the configuration items in the file's bytes. It walks the bytes by the item
// rule of the configuration reader (blanks skipped before an item; a comma, a carriage return
// or byte 26 ends it; tabs and line feeds dropped; a quoted item runs to the next quote) and
// keeps where each item lies; the values themselves always come from the program's reader.
#include "item_layout.h"

namespace sentolar_host {
namespace {

constexpr char kEndMark = 26;

class Walker {
public:
    explicit Walker(const std::string& bytes) : bytes_(bytes) {}

    bool AtEnd() const { return at_ >= bytes_.size(); }
    int Peek() const { return AtEnd() ? -1 : uint8_t(bytes_[at_]); }
    int Line() const { return line_; }
    // A line ends at a line feed, or at a carriage return without one after it.
    void Skip() {
        char byte = bytes_[at_++];
        if (byte == '\n' || (byte == '\r' && Peek() != '\n')) ++line_;
    }

private:
    const std::string& bytes_;
    size_t at_ = 0;
    int line_ = 1;
};

// What ends an item: a comma, or a carriage return with one line feed after it, is taken with
// it; byte 26 stays and ends the file; after a closing quote, any other byte begins the next item.
void TakeEnd(Walker& walker, ItemLayout& item) {
    int byte = walker.Peek();
    if (byte == ',') {
        item.end = ItemLayout::End::Comma;
        walker.Skip();
    } else if (byte == '\r') {
        item.end = ItemLayout::End::LineEnd;
        walker.Skip();
        if (walker.Peek() == '\n') walker.Skip();
    } else if (byte == kEndMark) {
        item.end = ItemLayout::End::EndMark;
    } else if (byte >= 0) {
        item.end = ItemLayout::End::TextAfterQuote;
    }
}

}  // namespace

std::vector<ItemLayout> LayOutItems(const std::string& bytes, int count) {
    std::vector<ItemLayout> items;
    Walker walker(bytes);
    while (int(items.size()) < count) {
        while (walker.Peek() == ' ') walker.Skip();
        if (walker.AtEnd() || walker.Peek() == kEndMark) break;
        ItemLayout item;
        item.first_line = walker.Line();
        int byte = 0;
        if (walker.Peek() == '"') {
            item.quoted = true;
            walker.Skip();
            while ((byte = walker.Peek()) >= 0 && byte != '"') walker.Skip();
            item.last_line = walker.Line();
            if (byte == '"') walker.Skip();
            while ((byte = walker.Peek()) == ' ' || byte == '\t' || byte == '\n') walker.Skip();
        } else {
            while ((byte = walker.Peek()) >= 0 && byte != ',' && byte != '\r' && byte != kEndMark) {
                if (byte == '\t') ++item.tabs_dropped;
                if (byte == '\n') ++item.line_feeds_dropped;
                item.last_line = walker.Line();
                walker.Skip();
            }
            if (item.last_line == 0) item.last_line = item.first_line;
        }
        TakeEnd(walker, item);
        items.push_back(item);
    }
    return items;
}

}  // namespace sentolar_host
