// What a board's drop file says about the caller's terminal: DOOR32.SYS (11 lines, line 10 the
// emulation: 0 ASCII, 1 ANSI, 2 Avatar, 3 RIP, 4 Max Graphics) or DOOR.SYS (line 20 the
// graphics mode, GR or NG or 7E; line 21 the screen's lines). The kind is told by its name.
#pragma once

#include <string>

namespace host::door {

struct DropFile {
    bool ansi = true;  // false: the board says the caller's terminal takes no ANSI
    int rows = 0;      // 0: not said
};

// Reads at most the first 64 KiB of the file; false with a message when it cannot be read or
// does not have the lines its kind needs.
bool ReadDropFile(const std::string& path, DropFile& drop, std::string& error);

}  // namespace host::door
