// The VGA as the rest of the host PC sees it: its ports, mode 13h coming and going, the
// characters the BIOS draws in it, and the presenter the session chose showing the picture.
// Also where the graphics side starts: the ROM fonts and the session, once.
//
//   3C6h-3C9h  the DAC (dac.cpp)
//   3DAh       input status 1 (status.cpp)
//   other ports of 3C0h-3DFh read FFh and ignore writes: this VGA has no registers a program
//   of ours sets beyond the BIOS mode set.
#include <signal.h>

#include "platform/host_pc/door/door_presenter.h"
#include "platform/host_pc/keyboard/keyboard.h"
#include "platform/host_pc/presenters/presenters.h"
#include "platform/host_pc/presenters/session.h"
#include "vga.h"

namespace host::vga {
namespace {

struct Display {
    std::unique_ptr<Presenter> presenter;
    bool in_mode_13h = false;
    bool break_on_sigint = false;
    struct sigaction old_sigint {};
};

Display& State() {
    static Display display;
    return display;
}

std::unique_ptr<Presenter> MakePresenter(const Session& session) {
    switch (session.shown) {
    case Shown::kCapture: return MakeCapturePresenter(session.capture);
    case Shown::kWindow:
        if (auto window = MakeWindowPresenter()) return window;
        if (session.terminal_if_no_window) return MakeTerminalPresenter();
        return nullptr;
    case Shown::kTerminal: return MakeTerminalPresenter();
    case Shown::kDoor: return door::MakeDoorPresenter();
    case Shown::kNothing: break;
    }
    return nullptr;
}

void OnSigint(int) { NoteBreakSignal(); }

// While a window or the terminal shows the picture, SIGINT (Ctrl+C in the terminal that
// started the program, or kill -INT) is the PC's Ctrl+Break; before and after, it is left
// to the text side.
void TakeSigint() {
    Display& display = State();
    struct sigaction action {};
    action.sa_handler = OnSigint;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    display.break_on_sigint = sigaction(SIGINT, &action, &display.old_sigint) == 0;
}

void ReturnSigint() {
    Display& display = State();
    if (!display.break_on_sigint) return;
    sigaction(SIGINT, &display.old_sigint, nullptr);
    display.break_on_sigint = false;
}

// A new session: the clock, the keyboard, the DAC and the mode start afresh.
void Begin(const Session& session) {
    State().presenter.reset();
    State().in_mode_13h = false;
    SetSession(session);
    ResetClock();
    ClearKeystrokes();
    ResetDac();
}

void StopPresenter() {
    ReturnSigint();
    Display& display = State();
    if (display.presenter) {
        display.presenter->Finish();
        display.presenter.reset();
    }
    display.in_mode_13h = false;
}

}  // namespace

Presenter* ActivePresenter() { return State().presenter.get(); }

void ResetForTesting(const char* capture_setting) {
    SessionEnvironment environment;
    environment.capture = capture_setting;
    Session session;
    std::string error;
    if (!ChooseSession(environment, session, error)) HaltMachine(error);
    Begin(session);
}

}  // namespace host::vga

namespace host {

using namespace host::vga;

// PC_CAPTURE that cannot be read ends the run before the program starts.
void StartGraphics() {
    LoadRomFonts();
    Session session;
    std::string error;
    if (!ChooseSession(ProcessEnvironment(), session, error)) HaltMachine(error);
    Begin(session);
}

// A Ctrl+Break noted by a signal comes in between two accesses, and a device read takes its
// time on the virtual clock.
void GraphicsBusAccess(Access kind) {
    TakePendingBreak();
    if (kind == Access::kDeviceRead) SpendBusTime();
}

uint8_t VgaPortIn(uint16_t port) {
    if (port == 0x3DA) return StatusPortIn();
    if (port >= 0x3C6 && port <= 0x3C9) return DacPortIn(port);
    return 0xFF;
}

void VgaPortOut(uint16_t port, uint8_t value) {
    if (port >= 0x3C6 && port <= 0x3C9) DacPortOut(port, value);
}

bool VgaPresent() { return CurrentSession().shown != Shown::kNothing; }

// After a mode 13h set (the BIOS has cleared the 64,000 pixels unless bit 7 of the mode said
// not to) all 256 DAC entries are black on this VGA: a PC's BIOS loads a default palette, but
// the programs here set every colour they use, and black keeps frames the same wherever they
// are made. Setting mode 13h again while in it keeps the presenter and the retrace count.
void GraphicsModeEntered() {
    ResetDac();
    Display& display = State();
    if (display.in_mode_13h) return;
    display.in_mode_13h = true;
    RestartRetraceCount();
    const Session& session = CurrentSession();
    display.presenter = MakePresenter(session);
    if (display.presenter && session.shown != Shown::kCapture) TakeSigint();
}

void GraphicsModeLeft() { StopPresenter(); }

void ShutdownGraphics() {
    StopPresenter();
    CloseWindowSystem();
}

// The BIOS's teletype in mode 13h: the cell's ink pixels in the colour, the rest untouched.
// Codes 0-127 from the system BIOS font, 128-255 from the video BIOS's upper half.
void GraphicsDrawCharacter(uint8_t row, uint8_t column, uint8_t character, uint8_t colour) {
    if (row >= 25 || column >= 40) return;
    FarPtr glyph = character < 128
                       ? FarPtr{0xF000, uint16_t(0xFA6E + 8 * character)}
                       : FarPtr{HighFontPointer().segment,
                                uint16_t(HighFontPointer().offset + 8 * (character - 128))};
    uint8_t* frame = Memory() + (uint32_t(kFrameSegment) << 4);
    for (int y = 0; y < 8; ++y) {
        uint8_t bits = FarRead8(FarPtr{glyph.segment, uint16_t(glyph.offset + y)});
        uint8_t* line = frame + (row * 8 + y) * kWidth + column * 8;
        for (int x = 0; x < 8; ++x)
            if (bits & (0x80 >> x)) line[x] = colour;
    }
}

}  // namespace host
