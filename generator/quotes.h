// The quote of the day and the pieces of today's date.
#pragma once

#include <stdint.h>

#include "console.h"

// The longest quote the bulletin's quote line takes: for 79 bytes the centring pad is
// RoundToInteger((78 - 79) / 2) = 0; from 80 bytes on it is negative and FetchQuote raises 5.
constexpr int32_t kLongestQuote = 79;

void ReadDateParts();
void CountQuotes();
void PickQuoteIndex();
void FetchQuote();

// 1 + Floor(fraction x count): every line from 1 to count equally likely; 1 for an empty file.
int32_t QuoteIndexFor(Number fraction, int32_t count);
