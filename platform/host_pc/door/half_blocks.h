// The picture in half blocks for a terminal without graphics: two pixels a cell, upper in the
// foreground, lower in the background, in the terminal's 256 or 16 colours. Only the cells
// whose colours changed since the last frame are sent.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "platform/host_pc/presenters/terminal_layout.h"

namespace host::door {

enum class CellColours : uint8_t { k256, k16 };

// The nearest colour of the xterm 256 colours (cube and greys, from 16 on), and of the 16
// colours of a PC's text mode (0 to 7 dark, 8 to 15 bright).
uint8_t Nearest256(uint32_t rgb);
uint8_t Nearest16(uint32_t rgb);
// 0xRRGGBB of a colour of either set.
uint32_t Colour256(uint8_t index);
uint32_t Colour16(uint8_t index);

class HalfBlocks {
public:
    // cp437: the terminal shows bytes as code page 437 (CTerm), else as UTF-8.
    HalfBlocks(int terminal_columns, int terminal_rows, CellColours colours, bool cp437);
    // The bytes that bring the screen from the last frame to this one ("" when none changed).
    void Frame(const uint8_t* pixels, const uint8_t* dac, std::string& out);
    // Everything is drawn again in the next frame.
    void Forget() { previous_.clear(); }

private:
    presenters::TerminalLayout layout_;
    CellColours colours_;
    bool cp437_;
    presenters::HalfCellPicture picture_;
    std::vector<uint16_t> previous_;  // per cell: upper colour << 8 | lower colour
    std::vector<uint16_t> cells_;
};

}  // namespace host::door
