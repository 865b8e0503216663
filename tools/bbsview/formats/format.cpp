// Formats by name, and the reader and writer of each.
#include "tools/bbsview/formats/format.h"

namespace bbsview {
namespace {

struct Named {
    const char* name;
    Format format;
};
constexpr Named kFormats[] = {
    {"pcboard", Format::kPcboard}, {"ansi", Format::kAnsi},       {"utf8", Format::kUtf8},
    {"synchronet", Format::kSynchronet}, {"pipe", Format::kPipe}, {"wildcat", Format::kWildcat},
    {"avatar", Format::kAvatar},   {"html", Format::kHtml},
};

}  // namespace

const char kFormatNames[] = "pcboard, ansi, utf8, synchronet, pipe, wildcat, avatar, html";

std::optional<Format> FormatNamed(std::string_view name) {
    for (const Named& n : kFormats)
        if (name == n.name) return n.format;
    return std::nullopt;
}

const char* NameOf(Format format) {
    for (const Named& n : kFormats)
        if (format == n.format) return n.name;
    return "?";
}

Written WriteFormat(Format format, const Picture& picture, const WriteOptions& options) {
    switch (format) {
        case Format::kPcboard: return WritePcboard(picture, options);
        case Format::kAnsi: return WriteAnsi(picture, options, false);
        case Format::kUtf8: return WriteAnsi(picture, options, true);
        case Format::kSynchronet: return WriteSynchronet(picture, options);
        case Format::kPipe: return WritePipe(picture, options);
        case Format::kWildcat: return WriteWildcat(picture, options);
        case Format::kAvatar: return WriteAvatar(picture, options);
        case Format::kHtml: return WriteHtml(picture, options);
    }
    return {};
}

Picture ReadFormat(Format format, std::string_view bytes, const InterpretOptions& options) {
    switch (format) {
        case Format::kPcboard: return InterpretDisplayFile(bytes, options);
        case Format::kAnsi: return ReadAnsi(bytes, false);
        case Format::kUtf8: return ReadAnsi(bytes, true);
        case Format::kSynchronet: return ReadSynchronet(bytes);
        case Format::kPipe: return ReadPipe(bytes);
        case Format::kWildcat: return ReadWildcat(bytes);
        case Format::kAvatar: return ReadAvatar(bytes);
        case Format::kHtml: return ReadHtml(bytes);
    }
    return {};
}

}  // namespace bbsview
