// Ctrl+Break on the host: SIGINT (Ctrl+C on a terminal) stands for the key, and the int 1Bh
// hook becomes a signal handler that only sets a flag.
#include <signal.h>

#include "text_screen.h"

using namespace host::board;

namespace host::text_screen {
namespace {

volatile sig_atomic_t break_flag = 0;
struct sigaction previous_action;
bool installed = false;

void OnInterrupt(int) { break_flag = 1; }

}  // namespace
}  // namespace host::text_screen

void host::board::RaiseBreak() { host::text_screen::break_flag = 1; }

void BreakHandlerInstall() {
    host::board::BusAccess();
    struct sigaction action {};
    action.sa_handler = host::text_screen::OnInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, host::text_screen::installed ? nullptr : &host::text_screen::previous_action);
    host::text_screen::installed = true;
}

void BreakHandlerRemove() {
    host::board::BusAccess();
    if (!host::text_screen::installed) return;
    sigaction(SIGINT, &host::text_screen::previous_action, nullptr);
    host::text_screen::installed = false;
}

bool BreakFlagTake() {
    host::board::BusAccess();
    bool taken = host::text_screen::break_flag != 0;
    host::text_screen::break_flag = 0;
    return taken;
}
