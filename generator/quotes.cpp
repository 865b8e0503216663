// The quotes file, file 2, read in two passes: one counts the lines, one keeps the line that the
// random number chose, so memory never holds more than two lines. And the date pieces.
#include "quotes.h"

#include "run_values.h"

void ReadDateParts() {
    RunValues& run = Run();
    for (int index = 1; index <= 12; ++index) run.MonthNames[index] = ReadDataItem();
    Text date = TodayText();  // MM-DD-YYYY
    run.DayText = MidPart(date, 4, 2);
    run.MonthNumber = RoundToInteger(NumberValue(LeftPart(date, 2)));
    run.YearText = RightPart(date, 4);
}

void CountQuotes() {
    RunValues& run = Run();
    OpenFile(2, run.QuoteFileName, FileMode::Input);
    // Counted in 32 bits: a file of more than 32,767 lines is counted and chosen from in full.
    int32_t line_counter = 0;
    while (!AtEndOfFile(2)) {
        ReadLine(2);
        ++line_counter;
    }
    run.QuoteCount = line_counter;
    CloseFile(2);
}

void PickQuoteIndex() {
    RunValues& run = Run();
    SeedRandom(SecondsSinceMidnight());
    run.QuoteIndex = QuoteIndexFor(NextRandom(), run.QuoteCount);
}

int32_t QuoteIndexFor(Number fraction, int32_t count) {
    // The product of a 31-bit fraction and a count is exact in the fixed point.
    return 1 + Floor(Times(fraction, count));
}

void FetchQuote() {
    RunValues& run = Run();
    int32_t line_counter = 0;
    OpenFile(2, run.QuoteFileName, FileMode::Input);
    // The pass reads on to the end, also after the chosen line.
    while (!AtEndOfFile(2)) {
        Text line = ReadLine(2);
        ++line_counter;
        if (line_counter != run.QuoteIndex) continue;
        run.ChosenQuote = static_cast<Text&&>(line);
        int32_t d = 78 - TextLength(run.ChosenQuote);
        // Rounded half to even; a quote longer than 79 bytes gives a negative count and error 5.
        int32_t pad_count = RoundToInteger(Half(d));
        run.CentringPad = RepeatCharacter(pad_count, CharacterText(255));
    }
    CloseFile(2);
}
