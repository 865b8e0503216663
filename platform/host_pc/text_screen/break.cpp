// Ctrl+Break on the host: SIGINT (Ctrl+C on a terminal) stands for the key, and the int 1Bh
// hook becomes a signal handler that only sets a flag.
#include <signal.h>

#include "text_screen.h"

namespace host {
namespace {

volatile sig_atomic_t break_flag = 0;
struct sigaction previous_action;
bool installed = false;

void OnInterrupt(int) { break_flag = 1; }

}  // namespace

void RaiseBreak() { break_flag = 1; }

}  // namespace host

void BreakHandlerInstall() {
    host::BusAccess();
    struct sigaction action {};
    action.sa_handler = host::OnInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, host::installed ? nullptr : &host::previous_action);
    host::installed = true;
}

void BreakHandlerRemove() {
    host::BusAccess();
    if (!host::installed) return;
    sigaction(SIGINT, &host::previous_action, nullptr);
    host::installed = false;
}

bool BreakFlagTake() {
    host::BusAccess();
    bool taken = host::break_flag != 0;
    host::break_flag = 0;
    return taken;
}
