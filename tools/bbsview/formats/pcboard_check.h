// What in an "@X" file another reader may show otherwise than bbsview (and PCBoard) does.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bbsview {

struct Finding {
    int line, column;  // from 1; the column counts bytes
    std::string what;
};

// @X00 and @XFF (save and restore, a colour elsewhere), background digits 8-F (blink, or a
// bright background on iCE readers), codes with lower-case digits (text here) and every lone
// "@" that starts neither a colour code nor a board code. Byte 26 ends the file.
std::vector<Finding> CheckPcboard(std::string_view bytes);

}  // namespace bbsview
