// The intro's driver: the order in which the program checks, loads, draws, animates and ends.
#include "intro/intro.h"

#include "intro/bars.h"
#include "intro/scroller.h"
#include "intro/self_check.h"
#include "intro/trailer.h"
#include "intro/vga.h"

const char AlteredMessage[] = "Intro wurde ver\x84ndert ...";
const char NoVgaMessage[] = "No VGACard detected ...";
const char UnreadableMessage[] = "Intro kann die eigene Datei nicht lesen ...";
const char NoMemoryMessage[] = "Zu wenig freier Speicher ...";

namespace {

constexpr uint8_t kMessageAttribute = 14;  // yellow on black
constexpr uint8_t kGraphicsMode = 0x13;
constexpr uint8_t kTextMode = 3;
constexpr uint16_t kScrollBlockParagraphs = 320;

uint8_t MessageAttribute;

void WriteLineEnd() {
    BiosTeletype('\r', MessageAttribute);
    BiosTeletype('\n', MessageAttribute);
}

// A failed start-up check: the display is still in text mode, and DOS takes back the memory
// block with the process.
int FailStartUp(const char* message) {
    WriteMessage(message);
    BreakHandlerRemove();
    return kExitFailed;
}

// Ctrl-Break ended the loop: the rest of the buffer is dropped and the display stays in mode
// 13h, where the caret and the C are drawn in colour 14.
int EndOnBreak() {
    while (BiosKeystrokeWaiting()) BiosReadKeystroke();
    BiosTeletype('^', MessageAttribute);
    BiosTeletype('C', MessageAttribute);
    WriteLineEnd();
    BreakHandlerRemove();
    return kExitBreak;
}

}  // namespace

FarPtr AllocateBlock(uint16_t paragraphs) {
    uint16_t segment = 0;
    uint16_t largest = 0;
    if (DosAllocateMemory(uint16_t(paragraphs + 1), segment, largest) != 0) return FarPtr{0, 0};
    return MakeFarPtr(segment, 0);
}

void FreeBlock(FarPtr block) { DosFreeMemory(block.segment); }

bool IsVgaPresent() { return BiosDisplayCombination() == 0x1A; }

// Teletype alone would leave the cells in the screen's old colour: each character is first
// written with the attribute, then teletype moves the cursor on.
void WriteMessage(const char* text) {
    WriteLineEnd();
    for (const char* c = text; *c != 0; ++c) {
        BiosWriteCharacterAttribute(uint8_t(*c), MessageAttribute, 1);
        BiosTeletype(uint8_t(*c), MessageAttribute);
    }
    WriteLineEnd();
}

// The palette comes first, while the retrace hides it; the screen is written once, by the copy.
void AnimateFrame() {
    MoveBars();
    CopyScrollBufferToScreen();
    ShiftScrollBuffer();
    DrawScrollColumn();
    AdvanceScrollColumn();
}

int RunIntro() {
    BreakHandlerInstall();
    MessageAttribute = kMessageAttribute;
    FarPtr block = AllocateBlock(kScrollBlockParagraphs);

    SelfCheckResult check = RunSelfCheck();
    if (check == SelfCheckResult::kUnreadable) return FailStartUp(UnreadableMessage);
    if (check == SelfCheckResult::kAltered) return FailStartUp(AlteredMessage);
    if (!IsVgaPresent()) return FailStartUp(NoVgaMessage);
    // Everything from here on draws through the scroll buffer in the block.
    if (block.segment == 0) return FailStartUp(NoMemoryMessage);

    LoadScrollText();
    SetVideoMode(kGraphicsMode);
    SetInitialPalette();
    PaintInitialScreen();
    BuildSineTable();
    SetBarStartPositions();
    CopyRomFont();
    DrawSloganAndTitle();
    ResetScroller(block);

    // The key test comes last, so at least one frame is always drawn.
    do {
        WaitForRetrace();
        AnimateFrame();
    } while (!BiosKeystrokeWaiting());

    // For an extended key the scan-code half comes along and is dropped here too.
    uint16_t key = BiosReadKeystroke();
    (void)key;
    if (BreakFlagTake()) return EndOnBreak();

    SetVideoMode(kTextMode);
    FreeBlock(block);
    BreakHandlerRemove();
    return kExitKey;
}
