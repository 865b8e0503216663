// The list of "@X" codes and "@"s that readers disagree on.
#include "tools/bbsview/formats/pcboard_check.h"

#include "tools/bbsview/board_codes.h"

namespace bbsview {
namespace {

bool Hex(char c, bool upper_only) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (!upper_only && c >= 'a' && c <= 'f');
}

}  // namespace

std::vector<Finding> CheckPcboard(std::string_view bytes) {
    std::vector<Finding> found;
    int line = 1, column = 1;
    size_t at = 0;
    while (at < bytes.size() && bytes[at] != 26) {
        std::string_view rest = bytes.substr(at);
        size_t length = 1;
        if (rest[0] == '@') {
            std::string code(rest.substr(0, 4));
            if (rest.size() >= 4 && rest[1] == 'X' && Hex(rest[2], true) && Hex(rest[3], true)) {
                length = 4;
                if (code == "@X00") {
                    found.push_back({line, column, code + " saves the colours here; another reader shows black on black"});
                } else if (code == "@XFF") {
                    found.push_back({line, column,
                                     code + " restores the saved colours here; another reader shows blinking bright "
                                            "white on light grey"});
                } else if (rest[2] >= '8') {
                    found.push_back({line, column,
                                     code + " background 8-F blinks here; iCE readers (ENiGMA, libansilove) show "
                                            "a bright background"});
                }
            } else if (rest.size() >= 4 && (rest[1] == 'X' || rest[1] == 'x') && Hex(rest[2], false) &&
                       Hex(rest[3], false)) {
                found.push_back({line, column, code + " is text here (a colour code needs @X and upper-case digits); "
                                                      "another reader may take it for a colour"});
            } else if (size_t board = BoardCodeLength(rest); board > 0) {
                length = board;
            } else {
                found.push_back({line, column, "a lone @, shown here; another reader may drop it"});
            }
        } else if (rest[0] == '\r') {
            if (rest.size() < 2 || rest[1] != '\n') ++line;
            column = 0;
        } else if (rest[0] == '\n') {
            ++line;
            column = 0;
        }
        at += length;
        column += int(length);
    }
    return found;
}

}  // namespace bbsview
