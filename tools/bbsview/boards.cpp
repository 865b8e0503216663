// What each board reads. docs/on-your-board.md says what the board then does with the file.
#include "tools/bbsview/boards.h"

namespace bbsview {
namespace {

constexpr Board kBoards[] = {
    // text/menu: a menu name with "*" shows one matching file at random; ".c80" one that needs
    // 80 columns. Ctrl-A codes are always on, unlike the PCBoard codes.
    {"synchronet", Format::kSynchronet, "random1.c80.msg"},
    // art/: ENiGMA½ picks one of NAME1.ANS, NAME2.ANS, ... at random, and reads SAUCE.
    {"enigma", Format::kAnsi, "QOTD1.ANS", 31, true},
    // gfiles/: one of welcome.0 ... welcome.N at logon; pipe codes up to |23.
    {"wwiv", Format::kPipe, "welcome.0", 23},
    // text/: NAME.ANS or one of NAME.AN1-.AN8 at random; pipe codes |00-|23.
    {"mystic", Format::kPipe, "qotd.ans", 23},
    // The bulletin as PCBoard and TriBBS take it, the codes normalised.
    {"pcboard", Format::kPcboard, "BLT1"},
    {"wildcat", Format::kWildcat, "BULLET1.BBS"},
    // Maximus's display files are AVATAR.
    {"maximus", Format::kAvatar, "qotd.bbs"},
};

}  // namespace

const char kBoardNames[] = "synchronet, enigma, wwiv, mystic, pcboard, wildcat, maximus";

const Board* BoardNamed(std::string_view name) {
    for (const Board& board : kBoards)
        if (name == board.name) return &board;
    return nullptr;
}

}  // namespace bbsview
