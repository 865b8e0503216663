// The text screen shown on the host: as ANSI colours on a terminal, as plain UTF-8 in a log.
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "host_common/cp437.h"
#include "text_screen.h"

using namespace host::board;

namespace host::text_screen {
namespace {

uint8_t CharAt(const TextScreen& s, int row, int column) { return s.cells[(row * s.columns + column) * 2]; }
uint8_t AttributeAt(const TextScreen& s, int row, int column) {
    return s.cells[(row * s.columns + column) * 2 + 1];
}

bool BlankCharacter(uint8_t c) { return c == ' ' || c == 0; }

// Plain text: the blanks that end a row carry nothing.
int PlainRowLength(const TextScreen& s, int row) {
    int n = s.columns;
    while (n > 0 && BlankCharacter(CharAt(s, row, n - 1))) --n;
    return n;
}

// On a terminal a blank still shows its background colour, so a row is empty only when it is
// blank on black; the attribute's foreground and blink do not show on a blank.
bool EmptyOnTerminal(const TextScreen& s, int row) {
    for (int c = 0; c < s.columns; ++c)
        if (!BlankCharacter(CharAt(s, row, c)) || (AttributeAt(s, row, c) & 0x70) != 0) return false;
    return true;
}

// PC colour numbers (blue = 1, red = 4) to ANSI ones (red = 1, blue = 4).
constexpr int kAnsiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

std::string Sgr(uint8_t attribute) {
    int foreground = attribute & 0x0F;
    int background = (attribute >> 4) & 0x07;
    std::string s = "\x1b[0;";
    s += std::to_string(foreground >= 8 ? 90 + kAnsiColour[foreground - 8] : 30 + kAnsiColour[foreground]);
    s += ";" + std::to_string(40 + kAnsiColour[background]);
    if (attribute & 0x80) s += ";5";
    return s + "m";
}

}  // namespace

bool StdoutIsTerminal() { return isatty(1) != 0; }

// A terminal that says it is dumb understands no escape sequences at all.
bool TerminalIsDumb() {
    const char* term = getenv("TERM");
    return term != nullptr && strcmp(term, "dumb") == 0;
}

// NO_COLOR set to anything but the empty text: no colours, whatever the terminal can do.
bool ColoursWanted() {
    const char* no_colour = getenv("NO_COLOR");
    return no_colour == nullptr || *no_colour == 0;
}

void RingTerminalBell() {
    if (StdoutIsTerminal()) (void)!write(1, "\a", 1);
}

std::string RenderPlainText(const TextScreen& s) {
    int rows = s.rows;
    while (rows > 0 && PlainRowLength(s, rows - 1) == 0) --rows;
    std::string out;
    out.reserve(size_t(rows) * size_t(s.columns * 3 + 1));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0, n = PlainRowLength(s, r); c < n; ++c) out += cp437::Utf8Of(CharAt(s, r, c));
        out += "\n";
    }
    return out;
}

// The rows are written below whatever the terminal shows, every cell in its colours, and stay
// there. Rows below both the last visible one and the cursor are left out; the terminal cursor
// ends where the DOS cursor stands when that row is below the drawn ones (so the shell's prompt
// comes where DOS would put it), else at the start of the line after the drawn rows. A terminal
// narrower than the screen gets the left part of each row rather than wrapped rows. Without
// colours the cells are drawn in the terminal's own, and no colour sequence is written.
std::string RenderAnsi(const TextScreen& s, int terminal_columns, bool colours) {
    int columns = terminal_columns > 0 && terminal_columns < s.columns ? terminal_columns : s.columns;
    int drawn = s.rows;
    while (drawn > 0 && EmptyOnTerminal(s, drawn - 1)) --drawn;
    int cursor_row = s.cursor_row < s.rows ? s.cursor_row : s.rows - 1;
    std::string out;
    for (int r = 0; r < drawn; ++r) {
        int last_attribute = -1;
        for (int c = 0; c < columns; ++c) {
            uint8_t attribute = AttributeAt(s, r, c);
            if (colours && attribute != last_attribute) out += Sgr(attribute);
            last_attribute = attribute;
            out += cp437::Utf8Of(CharAt(s, r, c));
        }
        out += colours ? "\x1b[0m\r\n" : "\r\n";
    }
    if (cursor_row >= drawn) {
        for (int r = drawn; r < cursor_row; ++r) out += "\r\n";
        int column = s.cursor_column < columns ? s.cursor_column : columns - 1;
        if (column > 0) out += "\x1b[" + std::to_string(column + 1) + "G";
    }
    return out;
}

}  // namespace host::text_screen
