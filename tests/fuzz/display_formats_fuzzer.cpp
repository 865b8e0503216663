// bbsview's readers and writers: any bytes read as any format (the first byte picks it) into a
// picture, which every writer must carry so that its own reader gives the same cells back,
// unless the writer said which cells it could not show. Code page 437 byte 0 shows as a blank
// and comes back from UTF-8 and the web page as one.
#include <stdlib.h>

#include <string_view>

#include "tools/bbsview/formats/format.h"

namespace {

constexpr bbsview::Format kFormats[] = {
    bbsview::Format::kPcboard, bbsview::Format::kAnsi,    bbsview::Format::kUtf8,   bbsview::Format::kSynchronet,
    bbsview::Format::kPipe,    bbsview::Format::kWildcat, bbsview::Format::kAvatar, bbsview::Format::kHtml,
};

bool SameCell(const bbsview::Cell& a, const bbsview::Cell& b, bool blank_zero) {
    if (a.attribute != b.attribute) return false;
    if (blank_zero && a.character == 0) return b.character == ' ';
    return a.character == b.character;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    bbsview::Picture picture = bbsview::ReadFormat(kFormats[data[0] % 8], bytes, {});
    if (picture.cells.size() != size_t(picture.rows * bbsview::kColumns)) abort();
    for (bbsview::Format format : kFormats) {
        for (bool ice : {false, true}) {
            bbsview::WriteOptions options;
            options.ice = ice;
            options.highest_pipe_code = data[0] & 8 ? 23 : 31;
            bbsview::Written written = bbsview::WriteFormat(format, picture, options);
            if (!written.notes.empty()) continue;
            bbsview::Picture back = bbsview::ReadFormat(format, written.bytes, {});
            if (back.rows != picture.rows) abort();
            bool blank_zero = format == bbsview::Format::kUtf8 || format == bbsview::Format::kHtml;
            for (size_t i = 0; i < picture.cells.size(); ++i)
                if (!SameCell(picture.cells[i], back.cells[i], blank_zero)) abort();
        }
    }
    return 0;
}
