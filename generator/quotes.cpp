// The quotes file, file 2, read in two passes: one counts the lines, one keeps the line that the
// random number chose, so memory never holds more than two lines. And the date pieces.
#include "quotes.h"

#include "run_values.h"

void ReadDateParts() {
    RunValues& run = TheRun();
    for (int index = 1; index <= 12; ++index) run.MonthNames[index] = ReadDataItem();
    Text date = TodayText();  // MM-DD-YYYY
    run.DayText = MidPart(date, 4, 2);
    run.MonthNumber = RoundToInteger(NumberValue(LeftPart(date, 2)));
    run.YearText = RightPart(date, 4);
}

namespace {

// Where lines begin, remembered by the counting pass so that the fetching pass reads only from
// the last mark before the chosen line: at most kMarks of them, one every spacing lines, so mark
// k is where line k x spacing + 1 begins; when the table fills up, every other mark goes and the
// spacing doubles, so memory stays the same for a file of any size.
constexpr int kMarks = 64;
struct LineMark {
    int32_t lines_before;  // the lines that come before the offset
    uint32_t offset;
};
struct LineMarks {
    uint32_t offsets[kMarks];
    int count;
    int32_t spacing;
    int32_t longest_line;  // at least the length of the file's longest line (see SkipLines)
    InputStamp counted;    // the file the marks belong to
};
LineMarks Remembered;

void RememberLineStart(int32_t lines_before, uint32_t offset) {
    LineMarks& m = Remembered;
    if (m.count == kMarks) {
        for (int i = 0; i < kMarks / 2; ++i) m.offsets[i] = m.offsets[2 * i];
        m.count = kMarks / 2;
        m.spacing *= 2;
    }
    if (lines_before % m.spacing == 0) m.offsets[m.count++] = offset;
}

// The last remembered start at or before the beginning of line number index.
LineMark MarkBefore(int32_t index) {
    const LineMarks& m = Remembered;
    if (m.count == 0 || index < 1) return LineMark{0, 0};
    int32_t k = (index - 1) / m.spacing;
    if (k > m.count - 1) k = m.count - 1;
    return LineMark{k * m.spacing, m.offsets[k]};
}

}  // namespace

void CountQuotes() {
    RunValues& run = TheRun();
    OpenFile(2, run.QuoteFileName, FileMode::Input);
    // Counted in 32 bits: a file of more than 32,767 lines is counted and chosen from in full.
    Remembered = LineMarks{{}, 0, 256, 0, InputFileStamp(2)};
    int32_t line_counter = 0;
    for (;;) {
        RememberLineStart(line_counter, InputPosition(2));
        int32_t step = Remembered.spacing - line_counter % Remembered.spacing;
        int32_t read = SkipLines(2, step, Remembered.longest_line);
        line_counter += read;
        if (read < step) break;
    }
    run.QuoteCount = line_counter;
    CloseFile(2);
}

void PickQuoteIndex() {
    RunValues& run = TheRun();
    SeedRandom(SecondsSinceMidnight());
    run.QuoteIndex = QuoteIndexFor(NextRandom(), run.QuoteCount);
}

int32_t QuoteIndexFor(Number fraction, int32_t count) {
    // The product of a 31-bit fraction and a count is exact in the fixed point.
    return 1 + Floor(Times(fraction, count));
}

void FetchQuote() {
    RunValues& run = TheRun();
    OpenFile(2, run.QuoteFileName, FileMode::Input);
    // The lines before the chosen one were read by the count; they are passed over from the
    // last line start remembered before it. A file that another took the place of since the
    // count (or one the machine cannot tell) is read from its start to its end instead, as the
    // pass always could: the marks would lead into the middle of some other line.
    bool same_file = SameInputFile(Remembered.counted, InputFileStamp(2));
    LineMark mark = same_file ? MarkBefore(run.QuoteIndex) : LineMark{0, 0};
    if (mark.offset != 0) SetInputPosition(2, mark.offset);
    int32_t longest = 0;
    SkipLines(2, run.QuoteIndex - 1 - mark.lines_before, longest);
    if (!AtEndOfFile(2)) {
        run.ChosenQuote = ReadLine(2);
        int32_t d = 78 - TextLength(run.ChosenQuote);
        // Rounded half to even; a quote longer than 79 bytes gives a negative count and error 5.
        int32_t pad_count = RoundToInteger(Half(d));
        run.CentringPad = RepeatCharacter(pad_count, CharacterText(255));
    }
    // The lines after it take text memory only when read, and the chosen quote and its pad now
    // hold some: when the longest line might no longer fit, the pass reads on to the end as it
    // always did, where such a line raises 14.
    if (!same_file || Remembered.longest_line > LongestLineThatFits()) SkipLines(2, INT32_MAX, longest);
    CloseFile(2);
}
