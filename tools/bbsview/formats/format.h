// The display-file formats that bbsview reads and writes. Every format meets the others in the
// picture (code page 437 cells with PC attributes): one reader turns a file into cells, one
// writer turns cells into a file, so any format converts into any other.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/bbsview/picture.h"

namespace bbsview {

enum class Format { kPcboard, kAnsi, kUtf8, kSynchronet, kPipe, kWildcat, kAvatar, kHtml };

// "pcboard", "ansi", "utf8", "synchronet", "pipe", "wildcat", "avatar", "html".
std::optional<Format> FormatNamed(std::string_view name);
const char* NameOf(Format format);
extern const char kFormatNames[];  // the names, separated by ", ", for messages

struct WriteOptions {
    bool ice = false;             // bit 7 of an attribute is a bright background, not blink
    int highest_pipe_code = 31;   // pipe: boards without |24-|31 (Mystic) stop at 23
    std::string title;            // html: the page's title, code page 437
};

// A cell that the format cannot show as the picture has it, and what the writer did instead.
struct CellNote {
    int row, column;  // from 1
    std::string what;
};

struct Written {
    std::string bytes;
    std::vector<CellNote> notes;
};

Written WriteFormat(Format format, const Picture& picture, const WriteOptions& options);

// The picture of a file in format; byte 26 ends every format but html.
Picture ReadFormat(Format format, std::string_view bytes, const InterpretOptions& options);

// The readers and writers of the formats, one file each.
Written WriteAnsi(const Picture& picture, const WriteOptions& options, bool utf8);
Picture ReadAnsi(std::string_view bytes, bool utf8);
Written WriteSynchronet(const Picture& picture, const WriteOptions& options);
Picture ReadSynchronet(std::string_view bytes);
Written WritePipe(const Picture& picture, const WriteOptions& options);
Picture ReadPipe(std::string_view bytes);
Written WriteWildcat(const Picture& picture, const WriteOptions& options);
Picture ReadWildcat(std::string_view bytes);
Written WriteAvatar(const Picture& picture, const WriteOptions& options);
Picture ReadAvatar(std::string_view bytes);
Written WritePcboard(const Picture& picture, const WriteOptions& options);
Written WriteHtml(const Picture& picture, const WriteOptions& options);
Picture ReadHtml(std::string_view bytes);

}  // namespace bbsview
