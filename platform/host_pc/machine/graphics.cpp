// The graphics side put together for the session: the VGA's clock started real or virtual, the
// frame sink made when mode 13h is set (a presenter, or the capture), and the keyboard's key
// source (the window or terminal while it shows the picture, or the capture run's key). Also
// where the graphics side starts: the ROM fonts and the session, once.
#include <signal.h>

#include <memory>

#include "platform/host_pc/door/door_presenter.h"
#include "platform/host_pc/keyboard/keyboard.h"
#include "platform/host_pc/keyboard/pc_keys.h"
#include "platform/host_pc/presenters/presenters.h"
#include "platform/host_pc/vga/vga.h"
#include "session.h"

using namespace host::board;

namespace host::machine {
namespace {

// The capture run's key: waiting from the start, or arriving as frame N goes on the screen.
// It comes once.
class CaptureKey : public keyboard::KeySource {
public:
    explicit CaptureKey(const capture::CaptureOptions& options) : options_(options) {}

    void PollInput() override {
        if (given_) return;
        bool due = options_.key_at_start || (shown_ && vga::RetracesBegun() >= options_.frames);
        if (!due) return;
        given_ = true;
        keyboard::PushKeystroke(keyboard::kEnter);
    }

    bool HasKeyboard() const override { return !given_ && (options_.key_at_start || shown_); }

    // Whether mode 13h is on the screen, so that frames are counted.
    void SetShown(bool shown) { shown_ = shown; }

private:
    const capture::CaptureOptions& options_;
    bool given_ = false;
    bool shown_ = false;
};

struct Graphics {
    std::unique_ptr<vga::FrameSink> capture;
    std::unique_ptr<presenters::InteractivePresenter> presenter;
    std::unique_ptr<CaptureKey> capture_key;
    bool in_mode_13h = false;
    bool break_on_sigint = false;
    struct sigaction old_sigint {};
};

Graphics& State() {
    static Graphics graphics;
    return graphics;
}

std::unique_ptr<presenters::InteractivePresenter> MakePresenter(const Session& session) {
    switch (session.shown) {
    case Shown::kWindow:
        if (auto window = presenters::MakeWindowPresenter()) return window;
        if (session.terminal_if_no_window) return presenters::MakeTerminalPresenter();
        return nullptr;
    case Shown::kTerminal: return presenters::MakeTerminalPresenter();
    case Shown::kDoor: return door::MakeDoorPresenter();
    case Shown::kCapture:
    case Shown::kNothing: break;
    }
    return nullptr;
}

void OnSigint(int) { keyboard::NoteBreakSignal(); }

// While a window or the terminal shows the picture, SIGINT (Ctrl+C in the terminal that
// started the program, or kill -INT) is the PC's Ctrl+Break; before and after, it is left
// to the text side.
void TakeSigint() {
    Graphics& graphics = State();
    struct sigaction action {};
    action.sa_handler = OnSigint;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    graphics.break_on_sigint = sigaction(SIGINT, &action, &graphics.old_sigint) == 0;
}

void ReturnSigint() {
    Graphics& graphics = State();
    if (!graphics.break_on_sigint) return;
    sigaction(SIGINT, &graphics.old_sigint, nullptr);
    graphics.break_on_sigint = false;
}

// The key source of the session as it stands: the capture's key, or the presenter in mode 13h.
void HandOverKeys() {
    Graphics& graphics = State();
    const Session& session = CurrentSession();
    keyboard::KeySource* source = nullptr;
    if (session.keys == Keys::kCapture) source = graphics.capture_key.get();
    else if (session.keys == Keys::kPresenter) source = graphics.presenter.get();
    keyboard::SetKeySource(source);
}

void StopPicture() {
    ReturnSigint();
    Graphics& graphics = State();
    vga::FrameSink* sink = vga::CurrentFrameSink();
    vga::SetFrameSink(nullptr);
    if (sink != nullptr) sink->Finish();
    graphics.capture.reset();
    graphics.presenter.reset();
    if (graphics.capture_key) graphics.capture_key->SetShown(false);
    graphics.in_mode_13h = false;
    HandOverKeys();
}

// A new session: the clock, the keyboard, the DAC and the mode start afresh.
void Begin(const Session& session) {
    Graphics& graphics = State();
    vga::SetFrameSink(nullptr);
    keyboard::SetKeySource(nullptr);
    graphics.capture.reset();
    graphics.presenter.reset();
    graphics.in_mode_13h = false;
    SetSession(session);
    graphics.capture_key.reset();
    if (session.keys == Keys::kCapture)
        graphics.capture_key = std::make_unique<CaptureKey>(CurrentSession().capture);
    vga::ResetClock(session.clock);
    keyboard::ClearKeystrokes();
    vga::ResetDac();
    HandOverKeys();
}

}  // namespace

void ResetGraphicsForTesting(const char* capture_setting) {
    SessionEnvironment environment;
    environment.capture = capture_setting;
    Session session;
    std::string error;
    if (!ChooseSession(environment, session, error)) HaltMachine(error);
    Begin(session);
}

void UseDoorSession() {
    Session session;
    session.shown = Shown::kDoor;
    session.clock = vga::Clock::kReal;
    session.keys = Keys::kPresenter;
    Begin(session);
}

}  // namespace host::machine

// The graphics side's part of the board's wiring (board.h).
namespace host::board {

using namespace host::machine;

// PC_CAPTURE that cannot be read ends the run before the program starts.
void StartGraphics() {
    FillRomOnFirstUse(vga::LoadRomFonts);
    Session session;
    std::string error;
    if (!ChooseSession(ProcessEnvironment(), session, error)) HaltMachine(error);
    Begin(session);
}

// A Ctrl+Break noted by a signal comes in between two accesses, and a device read takes its
// time on the virtual clock.
extern const bool kGraphicsWatchesBus = true;
void GraphicsBusAccess(Access kind) {
    keyboard::TakePendingBreak();
    if (kind == Access::kDeviceRead) vga::SpendBusTime();
}

bool VgaPresent() { return CurrentSession().shown != Shown::kNothing; }

// Setting mode 13h again while in it keeps the frame sink and the retrace count.
void GraphicsModeEntered() {
    Graphics& graphics = State();
    bool anew = !graphics.in_mode_13h;
    vga::EnterMode13h(anew);
    if (!anew) return;
    graphics.in_mode_13h = true;
    const Session& session = CurrentSession();
    if (session.shown == Shown::kCapture) {
        graphics.capture = presenters::MakeCapturePresenter(session.capture);
        vga::SetFrameSink(graphics.capture.get());
        if (graphics.capture_key) graphics.capture_key->SetShown(true);
    } else {
        graphics.presenter = MakePresenter(session);
        vga::SetFrameSink(graphics.presenter.get());
        if (graphics.presenter) TakeSigint();
    }
    HandOverKeys();
}

void GraphicsModeLeft() { StopPicture(); }

void ShutdownGraphics() {
    StopPicture();
    presenters::CloseWindowSystem();
}

}  // namespace host::board
