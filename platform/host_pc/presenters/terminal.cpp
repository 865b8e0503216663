// The picture on the terminal the program runs in: half-block cells in 24-bit colour, on the
// alternate screen with the cursor hidden, only changed cells redrawn, each frame one write;
// the keyboard read raw. The terminal is given back on every way out: mode 13h left, exit,
// and the signals that end a process (restored, then raised again).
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

namespace host::presenters {
namespace {

using keyboard::PushBreak;
using keyboard::PushKeystroke;

constexpr char kEnter[] = "\x1b[?1049h\x1b[?25l\x1b[0m\x1b[2J";
constexpr char kLeave[] = "\x1b[0m\x1b[?25h\x1b[?1049l";
constexpr int kEndingSignals[] = {SIGTERM, SIGHUP, SIGQUIT, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};

// What has to be undone; kept where a signal handler can reach it.
struct Saved {
    volatile sig_atomic_t active = 0;
    int keyboard_fd = -1;  // standard input, or the controlling terminal when input is redirected
    bool keyboard = false;
    termios settings{};
    struct sigaction actions[sizeof kEndingSignals / sizeof kEndingSignals[0]];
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

void OnEndingSignal(int number) {
    GiveBack();
    signal(number, SIG_DFL);
    raise(number);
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
        for (size_t i = 0; i < sizeof kEndingSignals / sizeof kEndingSignals[0]; ++i)
            sigaction(kEndingSignals[i], &action, &saved.actions[i]);
        saved.active = 1;
        if (saved.keyboard) {
            termios raw = saved.settings;
            raw.c_lflag &= ~tcflag_t(ICANON | ECHO | ISIG | IEXTEN);
            raw.c_iflag &= ~tcflag_t(IXON | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT);
            // The picture holds no line ends to translate: without output processing the
            // kernel passes its bytes on without looking at each.
            raw.c_oflag &= ~tcflag_t(OPOST);
            raw.c_cc[VMIN] = 0;
            raw.c_cc[VTIME] = 0;
            tcsetattr(saved.keyboard_fd, TCSANOW, &raw);
        }
        WriteAll(kEnter, sizeof kEnter - 1);
        Draw();
    }

    ~TerminalPresenter() override {
        GiveBack();
        if (saved.keyboard_fd > STDIN_FILENO) close(saved.keyboard_fd);
        saved.keyboard_fd = -1;
        saved.keyboard = false;
        for (size_t i = 0; i < sizeof kEndingSignals / sizeof kEndingSignals[0]; ++i)
            sigaction(kEndingSignals[i], &saved.actions[i], nullptr);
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
        bool resized = layout.columns != layout_.columns || layout.rows != layout_.rows ||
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
