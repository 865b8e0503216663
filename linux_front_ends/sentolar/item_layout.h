// Where each configuration item lies in the file's bytes and what ended it, for showing a sysop
// why an item holds what it holds (a comma that split a line, tabs and line feeds dropped).
#pragma once

#include <string>
#include <vector>

namespace sentolar_host {

struct ItemLayout {
    enum class End { Comma, LineEnd, EndOfFile, EndMark, TextAfterQuote };
    int first_line = 0;  // lines as an editor counts them, from 1
    int last_line = 0;
    bool quoted = false;
    End end = End::EndOfFile;
    int tabs_dropped = 0;
    int line_feeds_dropped = 0;
};

// The first count items as the configuration reader meets them; fewer when the file ends (or
// byte 26 comes) before them.
std::vector<ItemLayout> LayOutItems(const std::string& bytes, int count);

}  // namespace sentolar_host
