// Recognising the board's own @ codes, so that they are shown and can be marked.
#include "tools/bbsview/board_codes.h"

namespace bbsview {
namespace {

constexpr size_t kLongestName = 31;

bool UpperLetter(char c) { return c >= 'A' && c <= 'Z'; }
bool NameCharacter(char c) { return UpperLetter(c) || (c >= '0' && c <= '9') || c == ':' || c == '_'; }

}  // namespace

size_t BoardCodeLength(std::string_view text) {
    if (text.size() < 3 || text[0] != '@' || !UpperLetter(text[1])) return 0;
    for (size_t i = 2; i < text.size() && i <= kLongestName + 1; ++i) {
        if (text[i] == '@') return i + 1;
        if (!NameCharacter(text[i])) return 0;
    }
    return 0;
}

}  // namespace bbsview
