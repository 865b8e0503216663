// The picture as readable text, for golden files and for a sysop who wants to see exactly
// which colour every cell has.
#pragma once

#include <string>

#include "tools/bbsview/picture.h"

namespace bbsview {

// "text:" and the rows as "NN|...|" (80 characters as UTF-8, trailing blanks kept between the
// bars), then "attributes:" and a grid of one letter per distinct attribute with its legend
// ("  a = 1E yellow on blue"); two hex digits a cell when there are more than 62 attributes.
std::string RenderDump(const Picture& picture, bool ice);

}  // namespace bbsview
