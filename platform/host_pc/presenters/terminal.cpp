// The picture on the terminal the program runs in: half-block cells in 24-bit colour, on the
// alternate screen with the cursor hidden, only changed cells redrawn, each frame one write;
// the keyboard read raw. The terminal is given back on every way out: mode 13h left, exit,
// and every signal that ends a process (restored, then the signal's earlier action taken).
// Ctrl+Z (SIGTSTP) gives it back and stops; when the shell continues the program (SIGCONT),
// raw mode and the whole picture come back.
//
// SIGINT from outside is the PC's Ctrl+Break (while the picture is shown; machine/graphics.cpp). In
// raw mode the terminal sends Ctrl+C as the byte 03h, an ordinary key.
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include "platform/host_pc/keyboard/keyboard.h"
#include "platform/host_pc/keyboard/terminal_keys.h"
#include "presenters.h"
#include "terminal_layout.h"

using namespace host::board;

namespace host::presenters {
namespace {

using keyboard::PushBreak;
using keyboard::PushKeystroke;

constexpr char kEnter[] = "\x1b[?1049h\x1b[?25l\x1b[0m\x1b[2J";
constexpr char kLeave[] = "\x1b[0m\x1b[?25h\x1b[?1049l";
constexpr int kEndingSignals[] = {SIGTERM, SIGHUP, SIGQUIT, SIGABRT, SIGSEGV, SIGBUS,  SIGFPE,    SIGILL,  SIGPIPE,
                                  SIGUSR1, SIGUSR2, SIGALRM, SIGTRAP, SIGSYS,  SIGXCPU, SIGVTALRM, SIGPROF};
constexpr int kEndingSignalCount = sizeof kEndingSignals / sizeof kEndingSignals[0];

// What has to be undone; kept where a signal handler can reach it.
struct Saved {
    volatile sig_atomic_t active = 0;
    volatile sig_atomic_t stopped = 0;  // given back for SIGTSTP, to be taken again
    volatile sig_atomic_t repaint = 0;  // the terminal was cleared: the next frame draws all
    int keyboard_fd = -1;  // standard input, or the controlling terminal when input is redirected
    bool keyboard = false;
    termios settings{};
    termios raw{};
    struct sigaction actions[kEndingSignalCount];
    bool installed[kEndingSignalCount] = {};
    struct sigaction stop_action, continue_action;
};
Saved saved;

void WriteAll(const char* data, size_t size) {
    while (size > 0) {
        ssize_t written = write(STDOUT_FILENO, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return;
        }
        data += written;
        size -= size_t(written);
    }
}

// Async-signal-safe: write and tcsetattr only.
void GiveBack() {
    if (!saved.active) return;
    saved.active = 0;
    WriteAll(kLeave, sizeof kLeave - 1);
    if (saved.keyboard) tcsetattr(saved.keyboard_fd, TCSANOW, &saved.settings);
}

// The terminal given back, the signal goes on to what it did before (the end of the process,
// or the host's removal of its temporary files, which then ends it).
void OnEndingSignal(int number) {
    GiveBack();
    for (int i = 0; i < kEndingSignalCount; ++i)
        if (kEndingSignals[i] == number) sigaction(number, &saved.actions[i], nullptr);
    raise(number);
}

// Raw mode and the alternate screen; the frame after it draws every cell. Async-signal-safe.
void TakeTerminal() {
    if (saved.keyboard) tcsetattr(saved.keyboard_fd, TCSANOW, &saved.raw);
    WriteAll(kEnter, sizeof kEnter - 1);
    saved.repaint = 1;
    saved.active = 1;
}

void OnStop(int) {
    int saved_errno = errno;
    if (saved.active) {
        GiveBack();
        saved.stopped = 1;
    }
    struct sigaction ours {}, stop {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    sigaction(SIGTSTP, &stop, &ours);
    sigset_t tstp;
    sigemptyset(&tstp);
    sigaddset(&tstp, SIGTSTP);
    raise(SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &tstp, nullptr);  // the process stops here until SIGCONT
    sigaction(SIGTSTP, &ours, nullptr);
    // Continued, or never stopped (the kernel drops the stop of an orphaned process group).
    if (saved.stopped) {
        saved.stopped = 0;
        if (saved.keyboard) tcgetattr(saved.keyboard_fd, &saved.settings);
        TakeTerminal();
    }
    errno = saved_errno;
}

// A stop from outside (SIGSTOP) leaves the terminal to the shell, which puts its own settings
// back: raw mode and the picture are taken again.
void OnContinue(int) {
    int saved_errno = errno;
    if (saved.active) TakeTerminal();
    errno = saved_errno;
}

void GiveBackAtExit() { GiveBack(); }

uint64_t Milliseconds() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return uint64_t(now.tv_sec) * 1000 + uint64_t(now.tv_nsec) / 1'000'000;
}

class TerminalPresenter : public InteractivePresenter {
public:
    TerminalPresenter() {
        fflush(stdout);
        static bool at_exit_set = false;
        if (!at_exit_set) {
            atexit(GiveBackAtExit);
            at_exit_set = true;
        }
        saved.keyboard_fd =
            isatty(STDIN_FILENO) ? STDIN_FILENO : open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
        saved.keyboard =
            saved.keyboard_fd >= 0 && tcgetattr(saved.keyboard_fd, &saved.settings) == 0;
        struct sigaction action {};
        action.sa_handler = OnEndingSignal;
        sigemptyset(&action.sa_mask);
        for (int i = 0; i < kEndingSignalCount; ++i) {
            // A signal ignored by whoever started the program stays ignored.
            sigaction(kEndingSignals[i], nullptr, &saved.actions[i]);
            saved.installed[i] = saved.actions[i].sa_handler != SIG_IGN;
            if (saved.installed[i]) sigaction(kEndingSignals[i], &action, nullptr);
        }
        struct sigaction stop {};
        stop.sa_handler = OnStop;
        sigemptyset(&stop.sa_mask);
        sigaddset(&stop.sa_mask, SIGCONT);
        sigaction(SIGTSTP, &stop, &saved.stop_action);
        struct sigaction resume {};
        resume.sa_handler = OnContinue;
        sigemptyset(&resume.sa_mask);
        resume.sa_flags = SA_RESTART;
        sigaction(SIGCONT, &resume, &saved.continue_action);
        if (saved.keyboard) {
            termios raw = saved.settings;
            // Ctrl+Z stays the terminal's stop key; Ctrl+C and Ctrl+\ come as keys.
            raw.c_lflag &= ~tcflag_t(ICANON | ECHO | IEXTEN);
            raw.c_lflag |= ISIG;
            raw.c_cc[VINTR] = _POSIX_VDISABLE;
            raw.c_cc[VQUIT] = _POSIX_VDISABLE;
            raw.c_iflag &= ~tcflag_t(IXON | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT);
            // The picture holds no line ends to translate: without output processing the
            // kernel passes its bytes on without looking at each.
            raw.c_oflag &= ~tcflag_t(OPOST);
            raw.c_cc[VMIN] = 0;
            raw.c_cc[VTIME] = 0;
            saved.raw = raw;
        }
        TakeTerminal();
        Draw();
    }

    ~TerminalPresenter() override {
        GiveBack();
        if (saved.keyboard_fd > STDIN_FILENO) close(saved.keyboard_fd);
        saved.keyboard_fd = -1;
        saved.keyboard = false;
        saved.stopped = 0;
        for (int i = 0; i < kEndingSignalCount; ++i)
            if (saved.installed[i]) sigaction(kEndingSignals[i], &saved.actions[i], nullptr);
        sigaction(SIGTSTP, &saved.stop_action, nullptr);
        sigaction(SIGCONT, &saved.continue_action, nullptr);
    }

    void Retraces(uint64_t, uint64_t) override {
        PollInput();
        // A slow terminal must not hold the program back: after a frame that took long to
        // send, the next waits as long again, so at most half the time goes into drawing.
        if (Milliseconds() < next_draw_ms_) return;
        Draw();
    }

    void PollInput() override {
        if (!saved.keyboard) return;
        uint8_t bytes[256];
        ssize_t count = read(saved.keyboard_fd, bytes, sizeof bytes);
        if (count <= 0) return;
        for (uint16_t keystroke : keyboard::DecodeTerminalBytes(bytes, size_t(count)))
            PushKeystroke(keystroke);
    }

    bool HasKeyboard() const override { return saved.keyboard; }

private:
    void Draw() {
        uint64_t start = Milliseconds();
        winsize size{};
        if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) {
            size.ws_col = 80;
            size.ws_row = 24;
        }
        TerminalLayout layout = FitPicture(size.ws_col, size.ws_row);
        bool repaint = saved.repaint != 0;
        saved.repaint = 0;
        bool resized = repaint || layout.columns != layout_.columns || layout.rows != layout_.rows ||
                       layout.left != layout_.left || layout.top != layout_.top;
        out_ = "\x1b[?2026h";  // synchronised update, where the terminal knows it
        if (resized) {
            out_ += "\x1b[0m\x1b[2J";
            previous_.clear();
            layout_ = layout;
        }
        const std::vector<uint32_t>& colours =
            picture_.Update(FramePixels(), DacEntries(), layout_);
        AppendCells(colours, previous_, layout_, out_);
        out_ += "\x1b[?2026l";
        WriteAll(out_.data(), out_.size());
        previous_ = colours;
        uint64_t end = Milliseconds();
        next_draw_ms_ = end + (end - start);
    }

    TerminalLayout layout_;
    HalfCellPicture picture_;
    std::vector<uint32_t> previous_;
    std::string out_;  // kept from frame to frame, so that its room is too
    uint64_t next_draw_ms_ = 0;
};

}  // namespace

std::unique_ptr<InteractivePresenter> MakeTerminalPresenter() { return std::make_unique<TerminalPresenter>(); }

}  // namespace host::presenters
