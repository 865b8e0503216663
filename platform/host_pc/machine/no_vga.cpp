// The graphics side of the host PC for programs that never leave text mode: no VGA, no keyboard.
#include "platform/host_pc/board/board.h"

using namespace host::board;

namespace host::board {

void StartGraphics() {}
extern const bool kGraphicsWatchesBus = false;
void GraphicsBusAccess(Access) {}
void GraphicsModeEntered() {}
void GraphicsModeLeft() {}
void GraphicsDrawCharacter(uint8_t, uint8_t, uint8_t, uint8_t) {}
uint8_t VgaPortIn(uint16_t) { return 0xFF; }
void VgaPortOut(uint16_t, uint8_t) {}
bool VgaPresent() { return false; }
FarPtr HighFontPointer() { return FarPtr{0, 0}; }
bool KeystrokeWaiting() { return false; }
uint16_t ReadKeystroke() { return 0; }
void ShutdownGraphics() {}

}  // namespace host::board
