// What sentolar allows of a quotes file's lines, as the generator itself defines it.
#pragma once

#include <stddef.h>

#include "generator/console.h"
#include "generator/quotes.h"

namespace quotefile {

// The longest quote: a longer one, once chosen, ends sentolar's run with error 5.
constexpr size_t kLongestQuote = size_t(::kLongestQuote);

// The longest text sentolar holds: a longer line ends every run with error 15 while it counts.
constexpr size_t kLongestText = size_t(kMaximumTextLength);

}  // namespace quotefile
