// The generator's support layer: texts, the text console, numbered line files, text, environment
// and number operations, the built-in data text, and the error trap that ends the program.
#pragma once

#include <stddef.h>
#include <stdint.h>

// ---------------------------------------------------------------------------------------------
// Texts: code page 437 byte strings of 0 to 32,750 bytes with value semantics. Their bytes come
// from the program's own allocator; running out raises 14, a longer result raises 15.
// ---------------------------------------------------------------------------------------------

constexpr int32_t kMaximumTextLength = 32750;

class Text {
public:
    Text() = default;
    Text(const char* bytes, int32_t length);
    Text(const Text& other);
    Text(Text&& other);
    Text& operator=(const Text& other);
    Text& operator=(Text&& other);
    ~Text();

    int32_t Length() const { return length_; }
    // The bytes, not NUL-terminated; null for the empty text.
    const char* Data() const { return bytes_; }
    char* MutableData() { return bytes_; }
    // Appends count bytes; raises 15 when the result would be too long, 14 without memory.
    void Append(const char* bytes, int32_t count);

private:
    char* bytes_ = nullptr;
    int32_t length_ = 0;
};

// A borrowed run of bytes: a Text, a string literal (without its NUL) or a pointer and a length.
// Operations take texts this way so that fixed texts need no text memory.
struct TextView {
    const char* data = nullptr;
    int32_t length = 0;

    constexpr TextView() = default;
    constexpr TextView(const char* bytes, int32_t count) : data(bytes), length(count) {}
    TextView(const Text& text) : data(text.Data()), length(text.Length()) {}
    template <size_t N>
    constexpr TextView(const char (&literal)[N]) : data(literal), length(int32_t(N - 1)) {}

    uint8_t operator[](int32_t index0) const { return uint8_t(data[index0]); }
};

inline Text MakeText(TextView view) { return Text(view.data, view.length); }

// Bytes of text memory still free (for tests).
size_t TextMemoryAvailable();

// ---------------------------------------------------------------------------------------------
// Console: 80 x 25 cells in text memory (40 x 25 on a display left in a 40-column text mode),
// one colour attribute, the print rule.
// ---------------------------------------------------------------------------------------------

constexpr int kScreenColumns = 80;
constexpr int kNarrowScreenColumns = 40;
constexpr int kScreenRows = 25;
// A part of SetColour's arguments that is not supplied.
constexpr int kColourUnchanged = -32768;

// Colour text, 80 columns or 40 when the display has 40 (monochrome text on a monochrome
// display); nothing changes when the display shows that mode already; 5 when it cannot be shown.
void SelectTextMode();
// The width that the print rule, MoveCursor and ClearScreen work with: 40 in text modes 0 and 1,
// else 80.
int ScreenColumns();
void ClearScreen();
// An 800 Hz tone of 0.247 s; returns after 8 clock ticks.
void Beep();
// Foreground 0-15, 16-31 (blinking 0-15); background 0-15 (8-15 look like 0-7). 5 out of range.
void SetColour(int foreground, int background = kColourUnchanged);
uint8_t CurrentColourAttribute();
// Row 1-25, column 1 to ScreenColumns(); 5 out of range.
void MoveCursor(int row, int column);
void WriteText(TextView text);
// One sign position, the digits, one trailing blank, by the print rule.
void WriteNumber(int32_t number);
void EndLine();

// ---------------------------------------------------------------------------------------------
// Numbered sequential text files.
// ---------------------------------------------------------------------------------------------

enum class FileMode : uint8_t { Input, Output };

void OpenFile(int file_number, TextView name, FileMode mode);
Text ReadItem(int file_number);
Text ReadLine(int file_number);
bool AtEndOfFile(int file_number);
// Reads up to count lines as ReadLine would, with its errors (62 aside: it stops at the end),
// and keeps none of them: 15 for a line over the text limit, 14 for one that text memory could
// not hold now. Returns how many it read; longest_length grows to at least the longest of
// them: the search may count a CR LF's LF with the line after it, and call lines of under 62
// bytes 62 long.
int32_t SkipLines(int file_number, int32_t count, int32_t& longest_length);
// The longest line that ReadLine could return now without running out of text memory.
int32_t LongestLineThatFits();
// The file offset of the next byte an input file gives, and reading on from another offset
// (one that an earlier InputPosition of the same file gave).
uint32_t InputPosition(int file_number);
void SetInputPosition(int file_number, uint32_t position);
// What tells the file behind an input file from another that takes its name later: its size,
// date and time (on the host also which file it is). Equal stamps of two openings mean the same
// bytes; a stamp the machine could not take (known false) equals none.
struct InputStamp {
    bool known;
    uint32_t size_bytes;
    uint16_t date;
    uint16_t time;
    uint64_t device;
    uint64_t inode;
    int64_t modified_ns;
};
InputStamp InputFileStamp(int file_number);
bool SameInputFile(const InputStamp& a, const InputStamp& b);
void WriteFileText(int file_number, TextView text);
void EndFileLine(int file_number);
void CloseFile(int file_number);

// ---------------------------------------------------------------------------------------------
// Text operations. Positions count from 1.
// ---------------------------------------------------------------------------------------------

bool TextEquals(TextView a, TextView b);
Text UpperCase(TextView text);
inline int32_t TextLength(TextView text) { return text.length; }
Text LeftPart(TextView text, int32_t count);
Text MidPart(TextView text, int32_t start, int32_t count);
Text RightPart(TextView text, int32_t count);
// The decimal number at the start, after blanks, TABs and line feeds (fixed point, below).
struct Number;
Number NumberValue(TextView text);
Text CharacterText(int32_t code);
Text RepeatCharacter(int32_t count, TextView text);
// The template is a backslash, n blanks and a backslash: the result is n + 2 bytes wide.
Text FormatField(TextView field_template, TextView text);
// The a to z and code page 437 lower-case letters raised; other bytes unchanged.
uint8_t UpperCaseByte(uint8_t byte);

// ---------------------------------------------------------------------------------------------
// Environment operations.
// ---------------------------------------------------------------------------------------------

Text CommandTail();
Text FirstMatchingFile(TextView name);
Text CurrentDirectory();
void ChangeDrive(TextView text);
void ChangeDirectory(TextView path);
Text TodayText();

// ---------------------------------------------------------------------------------------------
// Number operations, in integer arithmetic so that no coprocessor is needed and every result
// is exact: numbers are fixed point, the clock's seconds are held as the ticks they are made of.
// ---------------------------------------------------------------------------------------------

constexpr double kSecondsPerTick = 0.05492549321979919;  // evaluated by the compiler alone

// A number in fixed point: a whole count of 2^-31. The random fraction, its product with a
// count, halves and the integers the program stores are exact in it.
struct Number {
    int64_t scaled;  // the value times 2^31
};
constexpr int kNumberFractionBits = 31;
// x times a count; exact while the result stays below 2^32 in size.
constexpr Number Times(Number x, int32_t count) { return Number{x.scaled * count}; }
// d / 2, exact.
constexpr Number Half(int32_t d) { return Number{int64_t(d) * (int64_t(1) << (kNumberFractionBits - 1))}; }

// The time of day as the whole clock ticks since midnight; its value in seconds is ticks x
// kSecondsPerTick, computed as a double.
struct ClockSeconds {
    uint32_t ticks;
};

ClockSeconds SecondsSinceMidnight();
// The state := the 32-bit pattern of x rounded to IEEE 754 single precision.
void SeedRandom(ClockSeconds x);
// The upper 31 bits of the new state as a fraction in [0, 1).
Number NextRandom();
// The random generator's 32-bit state (for tests).
uint32_t RandomState();
int32_t Floor(Number x);
int32_t RoundToInteger(Number x);

// ---------------------------------------------------------------------------------------------
// The data text: the program's built-in items (the German month abbreviations).
// ---------------------------------------------------------------------------------------------

Text ReadDataItem();
// Puts the read position back to the first item.
void RestoreDataText();

// ---------------------------------------------------------------------------------------------
// Error trap and end of the program.
// ---------------------------------------------------------------------------------------------

using ErrorHandler = void (*)();

// The number of the error caught, 0 while none is; the low 8 bits of ExitCode go to DOS.
extern uint16_t ErrorNumber;
extern int ExitCode;
// Names the step of the program that runs, so that an untrapped error can say where it arose.
extern uint16_t ProgramPlace;

// Arms the trap (a fresh one: the handler is not running) and sets ErrorNumber to 0.
void SetErrorHandler(ErrorHandler handler);
// Abandons the running step: to the handler, or to the untrapped-error report.
[[noreturn]] void RaiseError(int number);
// Silences the speaker, closes every file, gives the display back its mode when it was switched,
// and ends the process with ExitCode.
[[noreturn]] void EndProgram();
