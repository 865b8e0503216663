// The quote of the day and the pieces of today's date.
#pragma once

#include <stdint.h>

#include "console.h"

void ReadDateParts();
void CountQuotes();
void PickQuoteIndex();
void FetchQuote();

// 1 + Floor(fraction x count): every line from 1 to count equally likely; 1 for an empty file.
int32_t QuoteIndexFor(Number fraction, int32_t count);
