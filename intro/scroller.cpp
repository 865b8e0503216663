// The scroll buffer, its shift and the column-by-column drawing of the scroll text into it.
#include "intro/scroller.h"

#include "intro/trailer.h"
#include "intro/vga.h"

FarPtr ScrollBuffer;
uint16_t ScrollColumn;

namespace {

FarPtr BufferAt(uint16_t row, uint16_t column) {
    return MakeFarPtr(ScrollBuffer.segment,
                      uint16_t(ScrollBuffer.offset + kScreenWidth * row + column));
}

}  // namespace

void CopyBytes(FarPtr destination, FarPtr source, uint16_t count) {
    FarCopy(destination, source, count);
}

void FillBytes(FarPtr destination, uint8_t value, uint16_t count) {
    FarFill(destination, value, count);
}

void ResetScroller(FarPtr buffer) {
    ScrollBuffer = buffer;
    ScrollColumn = 0;
    FillBytes(ScrollBuffer, ScrollPaper, kScrollBufferBytes);
}

void CopyScrollBufferToScreen() {
    CopyBytes(MakeFarPtr(kFrameBufferSegment, kScreenWidth * kScrollFirstScreenRow), ScrollBuffer,
              kScrollBufferBytes);
}

// Row by row, so that no byte wanders from the start of one row to the end of the row above.
void ShiftScrollBuffer() {
    for (uint16_t row = 0; row < kScrollRows; ++row)
        CopyBytes(BufferAt(row, 0), BufferAt(row, 1), kScreenWidth - 1);
}

// An empty scroll text has no glyph to show: the column is drawn as plain paper.
void DrawScrollColumn() {
    const uint8_t* glyph = nullptr;
    uint8_t mask = 0;
    if (ScrollTextLength != 0) {
        glyph = GlyphTable[ScrollText[ScrollColumn / 8]];
        mask = uint8_t(0x80 >> (ScrollColumn % 8));
    }
    for (uint16_t k = 0; k < 8; ++k) {
        uint8_t colour = glyph && (glyph[k] & mask) ? ScrollInk : ScrollPaper;
        FarWrite8(BufferAt(uint16_t(2 * k), kScreenWidth - 1), colour);
        FarWrite8(BufferAt(uint16_t(2 * k + 1), kScreenWidth - 1), colour);
    }
}

void AdvanceScrollColumn() {
    ++ScrollColumn;
    if (ScrollColumn >= 8 * ScrollTextLength) ScrollColumn = 0;
}
