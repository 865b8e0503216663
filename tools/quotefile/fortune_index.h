// The index that strfile writes beside a fortune collection (NAME.dat): what quotefile needs
// from its header to read the collection's text.
#pragma once

#include <string_view>

namespace quotefile {

struct FortuneIndex {
    char delimiter = '%';   // a line of this character alone ends a quote
    bool rotated = false;   // the text is stored in rot13 (the "offensive" collections)
    bool comments = false;  // lines that start with the delimiter twice are comments
};

// The header: six big-endian 32-bit words (version 1 or 2, count of quotes, longest and
// shortest length, flags) and the delimiter byte; the quote offsets after it are not needed.
// False when the bytes are no such index.
bool ReadFortuneIndex(std::string_view bytes, FortuneIndex& index);

}  // namespace quotefile
