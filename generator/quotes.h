// The quote of the day and the pieces of today's date.
#pragma once

void ReadDateParts();
void CountQuotes();
void PickQuoteIndex();
void FetchQuote();
