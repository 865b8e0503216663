// The text screen of the host PC: the colour text adapter as the video BIOS drives it (int 10h in
// the text modes, 80 x 25 cells at B800h:0000h, B000h in mode 7), shown on the host when the
// program ends: in colour on a terminal, as plain UTF-8 in a log. With it the PC's other
// console pieces: the speaker (ports 42h, 43h, 61h), heard as the terminal bell, and the
// Ctrl+Break key (int 1Bh), which is SIGINT on the host.
#pragma once

#include <stdint.h>

#include <string>

#include "platform/host_pc/board/board.h"

namespace host::text_screen {

bool StdoutIsTerminal();
// TERM=dumb: the terminal gets plain text, as a pipe does.
bool TerminalIsDumb();
// False when NO_COLOR is set (to anything but the empty text).
bool ColoursWanted();
// The terminal bell, once, when stdout is a terminal (int 10h teletype 7, speaker start).
void RingTerminalBell();

// A text screen as it stands: rows x columns cells of (character, attribute).
struct TextScreen {
    const uint8_t* cells;  // 2 bytes a cell, row after row
    int rows;
    int columns;
    int cursor_row;
    int cursor_column;
};
// The screen in the emulated memory (page 0 of the current text mode, or B800h in graphics).
TextScreen CurrentTextScreen();
bool InTextMode();
// For a log: UTF-8 rows without trailing blanks, empty bottom rows left out.
std::string RenderPlainText(const TextScreen& screen);
// For a terminal: ANSI colours and blink (none when colours is false), the terminal cursor left
// at the DOS cursor; rows cut to terminal_columns when that is narrower (0: unknown).
std::string RenderAnsi(const TextScreen& screen, int terminal_columns = 0, bool colours = true);

}  // namespace host::text_screen
