// What sentolar allows of a quotes file's lines.
#pragma once

#include <stddef.h>

namespace quotefile {

// The longest quote: a longer one, once chosen, ends sentolar's run with error 5.
constexpr size_t kLongestQuote = 79;

// The longest text sentolar holds: a longer line ends every run with error 15 while it counts.
constexpr size_t kLongestText = 32750;

}  // namespace quotefile
