// The boards that bbsview writes for: each one's format and the file name it shows or rotates.
#pragma once

#include <string_view>

#include "tools/bbsview/formats/format.h"

namespace bbsview {

struct Board {
    const char* name;
    Format format;
    const char* file_name;       // into the folder given with -o DIR/
    int highest_pipe_code = 31;  // pipe boards without |24-|31
    bool sauce = false;          // the board reads the SAUCE record
};

// "synchronet", "enigma", "wwiv", "mystic", "pcboard", "wildcat", "maximus"; nullptr for others.
const Board* BoardNamed(std::string_view name);
extern const char kBoardNames[];

}  // namespace bbsview
