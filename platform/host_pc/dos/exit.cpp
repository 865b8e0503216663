// The end of a run (int 21h AH=4Ch): the graphics side closes, the final text screen is shown,
// a text dump is written when asked for, the program's front end has its word, and the process
// ends with the status.
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "dos.h"
#include "end_of_run.h"
#include "host_common/pending_removal.h"
#include "host_common/terminal_text.h"
#include "host_failures.h"
#include "platform/host_pc/text_screen/text_screen.h"

using namespace host::board;
using namespace host::text_screen;

namespace host::dos {
namespace {

void (*end_of_run_account)(uint8_t) = nullptr;

void WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) return;
        done += size_t(n);
    }
}

}  // namespace

void SetEndOfRunAccount(void (*account)(uint8_t)) { end_of_run_account = account; }

void GiveEndOfRunAccount(uint8_t status) {
    void (*account)(uint8_t) = end_of_run_account;
    end_of_run_account = nullptr;
    if (account != nullptr) account(status);
}

// The text dump, the same on the host and the DOS build: 4,002 bytes, namely the 4,000 bytes
// of text memory of an 80 x 25 screen (character, attribute, row after row, from B800h:0000,
// or B000h:0000 in mode 7) followed by the cursor column and the cursor row of page 0 as the
// BIOS data area holds them at 0040:0050 and 0040:0051, both counted from 0. In a graphics
// mode the bytes at B800h are dumped all the same.
std::string TextDumpBytes() {
    uint32_t base = (InTextMode() && BdaRead8(kBdaVideoMode) == 7) ? 0xB0000 : 0xB8000;
    MemoryInUse(base, 4000);
    std::string bytes(reinterpret_cast<const char*>(Memory() + base), 4000);
    bytes += char(BdaRead8(kBdaCursor));
    bytes += char(BdaRead8(kBdaCursor + 1));
    return bytes;
}

}  // namespace host::dos

using namespace host::dos;

// The final screen goes to a terminal in its colours (NO_COLOR: without them). Anywhere else
// (cron, a pipe, a log, TERM=dumb) it is plain text: on stdout after a run that ended well
// (status 0), on stderr after a failure, so that `program >/dev/null` keeps only the failures.
// PC_TEXT_DUMP=path: after the run, the text dump above is written to that file. Temporary
// files still there are removed, and the host's notes on the run follow the front end's word.
void DosExit(uint8_t status) {
    host::board::BusAccess();
    host::board::ShutdownGraphics();
    fflush(nullptr);
    // A reader that has gone away must not turn the exit status into a signal.
    signal(SIGPIPE, SIG_IGN);
    if (host::text_screen::InTextMode()) {
        host::text_screen::TextScreen screen = host::text_screen::CurrentTextScreen();
        struct winsize size {};
        if (host::text_screen::StdoutIsTerminal() && !host::text_screen::TerminalIsDumb()) {
            int width = ioctl(1, TIOCGWINSZ, &size) == 0 ? size.ws_col : 0;
            WriteAll(1, RenderAnsi(screen, width, ColoursWanted()));
        } else {
            WriteAll(status == 0 ? 1 : 2, host::text_screen::RenderPlainText(screen));
        }
    }
    if (const char* path = getenv("PC_TEXT_DUMP"); path && *path) {
        int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd >= 0) {
            WriteAll(fd, TextDumpBytes());
            close(fd);
        } else {
            fprintf(stderr, "PC_TEXT_DUMP: cannot write %s\n", path);
        }
    }
    RemoveTemporaries();
    host_common::RemovePendingFiles();  // _exit runs no atexit handler
    GiveEndOfRunAccount(status);
    for (const std::string& note : HostNotes())
        WriteAll(2, std::string(program_invocation_short_name) + ": " + terminal_text::Safe(note) + "\n");
    fflush(nullptr);
    _exit(status);
}
