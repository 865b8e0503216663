// The program's built-in data items and their reader: the German month abbreviations.
#include "console.h"

namespace {

// May keeps a byte 255 after its three letters so that every month is four bytes wide.
constexpr char kDataText[] =
    "Jan.,Feb.,Mrz.,Apr.,Mai\xFF,Juni\r"
    "Juli,Aug.,Sep.,Okt.,Nov.,Dez.\r"
    "\x1A";
constexpr int32_t kDataLength = int32_t(sizeof(kDataText) - 1);

const char* data_text = kDataText;
int32_t data_length = kDataLength;
int32_t read_position = 0;

// The data text ends with byte 26; reading never passes it.
uint8_t Peek() { return read_position < data_length ? uint8_t(data_text[read_position]) : 26; }

// Skips to the next comma or 13 (taken) or 26 (left).
void SkipToItemEnd() {
    for (uint8_t byte = Peek(); byte != 26; byte = Peek()) {
        ++read_position;
        if (byte == ',' || byte == 13) return;
    }
}

}  // namespace

Text ReadDataItem() {
    if (Peek() == 26) RaiseError(4);
    while (Peek() == ' ' || Peek() == 9) ++read_position;
    int32_t start = read_position;
    if (Peek() == '"') {
        start = ++read_position;
        while (Peek() != '"' && Peek() != 13 && Peek() != 26) ++read_position;
        int32_t end = read_position;
        if (Peek() == '"') SkipToItemEnd();
        else if (Peek() == 13) ++read_position;
        return Text(data_text + start, end - start);
    }
    while (Peek() != ',' && Peek() != 13 && Peek() != 26) ++read_position;
    int32_t end = read_position;
    if (Peek() != 26) ++read_position;
    // Only blanks are trimmed: the 255 after "Mai" stays.
    while (end > start && data_text[end - 1] == ' ') --end;
    return Text(data_text + start, end - start);
}

void RestoreDataText() {
    data_text = kDataText;
    data_length = kDataLength;
    read_position = 0;
}

void UseDataText(const char* bytes, int32_t length) {
    data_text = bytes;
    data_length = length;
    read_position = 0;
}
