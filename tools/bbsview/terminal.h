// The picture on a terminal: in the PC's colours, or as plain text.
#pragma once

#include <string>

#include "tools/bbsview/picture.h"

namespace bbsview {

enum class ColourMode {
    kPlain,       // text alone: not a terminal, or NO_COLOR set
    kAnsi16,      // the 16 ANSI colours (SGR 30-37, 90-97, 40-47, 100-107), blink as SGR 5
    kTrueColour,  // the VGA palette itself as 24-bit colours, blink as SGR 5
};

// The mode for standard output: plain unless it is a terminal and NO_COLOR is unset or empty;
// 24-bit colours where COLORTERM is "truecolor" or "24bit".
ColourMode ChooseColourMode(bool output_is_terminal, const char* no_color, const char* colorterm);

// Every row, code page 437 shown as UTF-8, each row ended by a line feed. Plain rows end at
// their last character that is not blank; coloured rows at their last cell that shows a
// character or a background other than black, and reset the colours at their end.
std::string RenderForTerminal(const Picture& picture, ColourMode mode, bool ice);

}  // namespace bbsview
