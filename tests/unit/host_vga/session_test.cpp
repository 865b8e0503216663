// The session chosen at start-up from the environment: which presenter shows mode 13h, with
// which clock and keys. The display cases start SDL2 for real, without any display server.
#include <stdlib.h>

#include "platform/host_pc/presenters/presenters.h"
#include "platform/host_pc/machine/session.h"
#include "vga_fixture.h"

using namespace host::board;
using namespace host::machine;

// SDL2's video brings D-Bus along, which keeps its connection data to the end of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace {

using host::vga::Clock;
using host::machine::Keys;
using host::machine::Session;
using host::machine::SessionEnvironment;
using host::machine::Shown;

void SetOrUnset(const char* name, const char* value) {
    if (value != nullptr) setenv(name, value, 1);
    else unsetenv(name);
}

const char* Name(Shown shown) {
    switch (shown) {
    case Shown::kNothing: return "nothing";
    case Shown::kCapture: return "capture";
    case Shown::kWindow: return "window";
    case Shown::kTerminal: return "terminal";
    case Shown::kDoor: return "door";
    }
    return "?";
}

class SessionChoice : public VgaTest {
protected:
    void TearDown() override {
        for (const char* name : {"PC_CAPTURE", "DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
            unsetenv(name);
        VgaTest::TearDown();
    }
};

TEST_F(SessionChoice, PresenterClockAndKeysFollowTheEnvironment) {
    constexpr const char* kDeadDisplay = ":8457";  // no X server has this display
    struct Case {
        Shown expected;
        const char* what;
        const char* capture;
        const char* display;
        const char* wayland_display;
        const char* video_driver;
        const char* term;
        bool output_is_terminal;
    } cases[] = {
        // expected         what                                  capture     DISPLAY       WAYLAND      SDL_VIDEODRIVER  TERM     tty
        {Shown::kCapture, "a capture, whatever else is there", "frames=3", kDeadDisplay, nullptr, nullptr, "xterm", true},
        {Shown::kTerminal, "no display, a terminal", nullptr, nullptr, nullptr, nullptr, "xterm-256color", true},
        {Shown::kNothing, "no display, no terminal", nullptr, nullptr, nullptr, nullptr, "xterm", false},
        {Shown::kTerminal, "a dead DISPLAY", nullptr, kDeadDisplay, nullptr, nullptr, "xterm", true},
        {Shown::kNothing, "a dead DISPLAY, no terminal", nullptr, kDeadDisplay, nullptr, nullptr, "xterm", false},
        {Shown::kTerminal, "a dead WAYLAND_DISPLAY", nullptr, nullptr, "pc-test-none", nullptr, "xterm", true},
        {Shown::kNothing, "TERM=dumb", nullptr, nullptr, nullptr, nullptr, "dumb", true},
        {Shown::kNothing, "a dead DISPLAY and TERM=dumb", nullptr, kDeadDisplay, nullptr, nullptr, "dumb", true},
        {Shown::kNothing, "no TERM", nullptr, nullptr, nullptr, nullptr, nullptr, true},
        {Shown::kTerminal, "a driver asked for that finds no server", nullptr, nullptr, nullptr, "x11", "xterm", true},
        {Shown::kWindow, "SDL's dummy driver asked for by name", nullptr, nullptr, nullptr, "dummy", "dumb", false},
        {Shown::kWindow, "the off-screen driver among those asked for", nullptr, kDeadDisplay, nullptr, "x11,offscreen", nullptr, false},
    };
    for (const Case& c : cases) {
        SetOrUnset("PC_CAPTURE", c.capture);
        SetOrUnset("DISPLAY", c.display);
        SetOrUnset("WAYLAND_DISPLAY", c.wayland_display);
        SetOrUnset("SDL_VIDEODRIVER", c.video_driver);
        SetOrUnset("TERM", c.term);
        SessionEnvironment environment = host::machine::ProcessEnvironment();
        environment.output_is_terminal = c.output_is_terminal;
        Session session;
        std::string error;
        ASSERT_TRUE(host::machine::ChooseSession(environment, session, error)) << c.what << ": " << error;
        EXPECT_STREQ(Name(c.expected), Name(session.shown)) << c.what;
        bool capture = c.expected == Shown::kCapture;
        EXPECT_EQ(capture ? Clock::kVirtual : Clock::kReal, session.clock) << c.what;
        Keys keys = capture ? Keys::kCapture : c.expected == Shown::kNothing ? Keys::kNone : Keys::kPresenter;
        EXPECT_EQ(keys, session.keys) << c.what;
        host::presenters::CloseWindowSystem();
    }
}

TEST_F(SessionChoice, AnUnreadableCaptureSettingIsNamed) {
    SessionEnvironment environment;
    environment.capture = "frames=0";
    Session session;
    std::string error;
    EXPECT_FALSE(host::machine::ChooseSession(environment, session, error));
    EXPECT_EQ(0u, error.find("PC_CAPTURE: frames= needs a number")) << error;
}

// Whether the program may draw at all: int 10h AX=1A00h answers for the session.
TEST_F(SessionChoice, TheVgaIsThereWhenTheSessionShowsSomething) {
    Start("");
    EXPECT_EQ(0x00, BiosDisplayCombination());
    Start("frames=1");
    EXPECT_EQ(0x1A, BiosDisplayCombination());
}

}  // namespace
