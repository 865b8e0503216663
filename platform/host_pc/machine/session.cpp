// Choosing the session once, from the environment.
#include "session.h"

#include <stdlib.h>
#include <unistd.h>

#include "platform/host_pc/presenters/presenters.h"

using namespace host::board;

namespace host::machine {
namespace {

std::string Variable(const char* name) {
    const char* value = getenv(name);
    return value != nullptr ? value : "";
}

Session& Current() {
    static Session session;
    return session;
}

}  // namespace

SessionEnvironment ProcessEnvironment() {
    SessionEnvironment environment;
    environment.capture = Variable("PC_CAPTURE");
    environment.display_named = !Variable("DISPLAY").empty() ||
                                !Variable("WAYLAND_DISPLAY").empty() ||
                                !Variable("SDL_VIDEODRIVER").empty();
    environment.output_is_terminal = isatty(STDOUT_FILENO) != 0;
    environment.term = Variable("TERM");
    return environment;
}

bool ChooseSession(const SessionEnvironment& environment, Session& session, std::string& error) {
    Session chosen;
    if (!environment.capture.empty()) {
        if (!capture::ParseCaptureOptions(environment.capture, chosen.capture, error)) {
            error = "PC_CAPTURE: " + error;
            return false;
        }
        chosen.shown = Shown::kCapture;
        chosen.clock = vga::Clock::kVirtual;
        chosen.keys = Keys::kCapture;
        session = chosen;
        return true;
    }
    bool terminal = environment.output_is_terminal && !environment.term.empty() &&
                    environment.term != "dumb";
    if (environment.display_named && presenters::WindowAvailable()) {
        chosen.shown = Shown::kWindow;
        chosen.terminal_if_no_window = terminal;
    } else if (terminal) {
        chosen.shown = Shown::kTerminal;
    }
    chosen.keys = chosen.shown == Shown::kNothing ? Keys::kNone : Keys::kPresenter;
    session = chosen;
    return true;
}

const Session& CurrentSession() { return Current(); }

void SetSession(const Session& session) { Current() = session; }

}  // namespace host::machine
