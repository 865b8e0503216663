// The door: the terminal asked, the way of drawing chosen, frames paced by the link, and the
// terminal given back on every way out.
#include "door.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cstring>

#include "sixel.h"
#include "syncterm_jxl.h"

namespace host::door {
namespace {

// Save the cursor, ask where the far corner is (so the screen's size), put the cursor back, then
// the device attributes, which every terminal answers last.
constexpr char kFirstQueries[] = "\x1b" "7\x1b[999;999H\x1b[6n\x1b" "8\x1b[c";
// CTerm only: JPEG XL or not, the cache's frames of this door; the attributes once more mark
// the end of the answers.
constexpr char kCtermQueries[] =
    "\x1b_SyncTERM:Q;JXL\x1b\\\x1b_SyncTERM:C;L;bbs-intro*\x1b\\\x1b[c";
constexpr char kFirstFrameName[] = "bbs-intro-first.jxl";
constexpr char kFrameName[] = "bbs-intro-rows";  // then the picture's number and ".jxl"
constexpr uint64_t kRetracesPerKiloSecond = 70086;  // 70.086 Hz

// CAN ends whatever sequence a frame cut short left open, ST any string; then the graphics
// and colours reset, the screen cleared, the cursor home and shown.
constexpr char kGiveBack[] = "\x18\x1b\\\x1b[0m\x1b[2J\x1b[H\x1b[?25h";
constexpr char kSixelScrollingBack[] = "\x1b[?80l";

volatile sig_atomic_t hang_up_signalled = 0;
void OnHangUp(int) { hang_up_signalled = 1; }

struct Saved {
    bool terminal = false;
    termios settings{};
    int input_flags = -1, output_flags = -1;
    struct sigaction hup {}, term {}, pipe {};
};
Saved saved;

}  // namespace

Door::Door(const DoorOptions& options, int input, int output)
    : options_(options), input_(input), output_(output), link_(output) {}

Door::~Door() { Finish(); }

bool Door::HungUp() const { return hang_up_signalled != 0 || link_.Broken() || input_ended_; }

bool Door::Start(std::string& error) {
    DropFile drop;
    if (!options_.dropfile.empty() && !ReadDropFile(options_.dropfile, drop, error)) return false;
    // Not even the queries go to a terminal the board says takes no ANSI.
    if (!options_.dropfile.empty() && !drop.ansi) {
        error = "the drop file says the caller's terminal takes no ANSI";
        return false;
    }
    if (options_.graphics == Graphics::kJxl && !JxlBuilt()) {
        error = "this build draws no JPEG XL (" + JxlMissing() + ")";
        return false;
    }

    struct sigaction action {};
    action.sa_handler = OnHangUp;
    sigemptyset(&action.sa_mask);
    sigaction(SIGHUP, &action, &saved.hup);
    sigaction(SIGTERM, &action, &saved.term);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &saved.pipe);
    started_ = true;

    saved.terminal = tcgetattr(input_, &saved.settings) == 0;
    if (saved.terminal) {
        termios raw = saved.settings;
        raw.c_lflag &= ~tcflag_t(ICANON | ECHO | ISIG | IEXTEN);
        raw.c_iflag &= ~tcflag_t(IXON | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT);
        raw.c_oflag &= ~tcflag_t(OPOST);
        // With MIN 1 and the descriptor non-blocking, "nothing yet" is EAGAIN and a read of
        // 0 bytes is a hang-up, as on a pipe or a socket.
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        tcsetattr(input_, TCSANOW, &raw);
    }
    saved.input_flags = fcntl(input_, F_GETFL);
    saved.output_flags = fcntl(output_, F_GETFL);
    if (saved.input_flags >= 0) fcntl(input_, F_SETFL, saved.input_flags | O_NONBLOCK);
    if (saved.output_flags >= 0) fcntl(output_, F_SETFL, saved.output_flags | O_NONBLOCK);

    uint64_t start = NowMilliseconds();
    Query(kFirstQueries, 1, start + kQueryMilliseconds);
    if (parser_.Report().cterm)
        Query(kCtermQueries, 1, NowMilliseconds() + kQueryMilliseconds);
    parser_.ExpectReplies(false);
    if (HungUp()) {
        error = "the caller hung up";
        return false;
    }
    if (!ChooseGraphics(options_, options_.dropfile.empty() ? nullptr : &drop, parser_.Report(),
                        JxlBuilt(), choice_, error))
        return false;
    if (choice_.graphics == Graphics::kBlocks || choice_.graphics == Graphics::kBlocks16)
        blocks_ = std::make_unique<HalfBlocks>(
            choice_.columns, choice_.rows,
            choice_.graphics == Graphics::kBlocks16 ? CellColours::k16 : CellColours::k256,
            choice_.cp437);
    std::string enter = "\x1b[0m\x1b[2J\x1b[?25l";
    // Sixel images drawn at the top left, never scrolling the screen.
    if (choice_.graphics == Graphics::kSixel) enter += "\x1b[?80h";
    link_.Send(enter);
    return true;
}

// Sends a round of queries ended by the device attributes, and reads until that many more
// attributes replies came or the time is up.
void Door::Query(const char* queries, int replies_wanted, uint64_t deadline_ms) {
    link_.SendWaiting(queries, kQueryMilliseconds);
    int wanted = parser_.Report().attributes + replies_wanted;
    while (parser_.Report().attributes < wanted && !HungUp()) {
        uint64_t now = NowMilliseconds();
        if (now >= deadline_ms) break;
        pollfd p{input_, POLLIN, 0};
        int ready = ::poll(&p, 1, int(deadline_ms - now));
        if (ready < 0 && errno != EINTR) break;
        if (ready > 0) Poll();
    }
}

void Door::Poll() {
    if (input_ended_) return;
    uint8_t bytes[4096];
    // A flood is read a bounded amount at a time: at most 64 KiB a call.
    for (int round = 0; round < 16; ++round) {
        ssize_t n = ::read(input_, bytes, sizeof bytes);
        if (n > 0) {
            parser_.Feed(bytes, size_t(n));
            continue;
        }
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
            input_ended_ = true;  // end of input: the caller hung up
        break;
    }
    parser_.Idle();
}

bool Door::TakeEnd() { return parser_.TakeKeys() > 0 || time_up_ || HungUp(); }

void Door::Retrace(uint64_t retrace, const uint8_t* pixels, const uint8_t* dac) {
    Poll();
    if (options_.seconds != 0 &&
        retrace * 1000 >= uint64_t(options_.seconds) * kRetracesPerKiloSecond)
        time_up_ = true;
    if (HungUp() || !link_.Flush()) return;  // the last frame is still on its way
    uint64_t now = NowMilliseconds();
    if (options_.fps != 0 && frames_ != 0 && now - last_frame_ms_ < uint64_t(1000 / options_.fps))
        return;
    frame_.clear();
    DrawFrame(pixels, dac, frame_);
    if (frame_.empty()) return;
    last_frame_ms_ = now;
    ++frames_;
    link_.Send(frame_);
}

void Door::DrawFrame(const uint8_t* pixels, const uint8_t* dac, std::string& out) {
    switch (choice_.graphics) {
    case Graphics::kBlocks:
    case Graphics::kBlocks16: {
        std::string cells;
        blocks_->Frame(pixels, dac, cells);
        if (cells.empty()) return;
        out = "\x1b[?2026h" + cells + "\x1b[?2026l";  // one update, where the terminal knows it
        return;
    }
    case Graphics::kSixel:
        out = "\x1b[H";
        AppendSixelImage(pixels, dac, out);
        return;
    case Graphics::kJxl: DrawJxl(pixels, dac, out); return;
    case Graphics::kAuto: break;
    }
}

// The first frame goes whole, under a name of its own that the caller's cache may already
// hold. After it, the rows that changed since the last frame sent go as one picture per run of
// them (runs fewer than kJoinRows apart taken as one), each drawn at its place.
void Door::DrawJxl(const uint8_t* pixels, const uint8_t* dac, std::string& out) {
    constexpr int kWidth = 320, kHeight = 200, kRowBytes = kWidth * 3, kJoinRows = 16;
    rgb_.resize(size_t(kRowBytes) * kHeight);
    for (int i = 0; i < kWidth * kHeight; ++i)
        for (int c = 0; c < 3; ++c) {
            uint8_t component = dac[3 * pixels[i] + c];
            rgb_[size_t(3 * i + c)] = uint8_t(component << 2 | component >> 4);
        }
    std::string jxl;
    if (sent_rgb_.empty()) {
        if (!EncodeJxlRows(rgb_.data(), kHeight, jxl)) return;
        std::string md5 = Md5Hex(jxl);
        bool cached = false;
        for (const auto& [cached_name, cached_md5] : choice_.cached)
            if (cached_name == kFirstFrameName && cached_md5 == md5) cached = true;
        if (!cached) AppendCacheStore(kFirstFrameName, jxl, out);
        AppendDrawJxl(kFirstFrameName, 0, 2, out);
        sent_rgb_ = rgb_;
        return;
    }
    auto changed = [this](int y) {
        return std::memcmp(rgb_.data() + size_t(y) * kRowBytes,
                           sent_rgb_.data() + size_t(y) * kRowBytes, kRowBytes) != 0;
    };
    int pictures = 0;
    for (int y = 0; y < kHeight;) {
        if (!changed(y)) {
            ++y;
            continue;
        }
        int end = y + 1;
        for (int next = end; next < kHeight && next < end + kJoinRows; ++next)
            if (changed(next)) end = next + 1;
        if (!EncodeJxlRows(rgb_.data() + size_t(y) * kRowBytes, end - y, jxl)) {
            out.clear();
            return;
        }
        std::string name = kFrameName + std::to_string(pictures++) + ".jxl";
        AppendCacheStore(name, jxl, out);
        AppendDrawJxl(name, 2 * y, 2, out);
        y = end;
    }
    sent_rgb_ = rgb_;
}

void Door::Finish() {
    if (!started_ || finished_) return;
    finished_ = true;
    if (!HungUp()) {
        link_.DropPending();
        std::string back = kGiveBack;
        if (choice_.graphics == Graphics::kSixel) back += kSixelScrollingBack;
        link_.SendWaiting(back, 1000);
    }
    if (saved.terminal) tcsetattr(input_, TCSANOW, &saved.settings);
    if (saved.input_flags >= 0) fcntl(input_, F_SETFL, saved.input_flags);
    if (saved.output_flags >= 0) fcntl(output_, F_SETFL, saved.output_flags);
    sigaction(SIGHUP, &saved.hup, nullptr);
    sigaction(SIGTERM, &saved.term, nullptr);
    sigaction(SIGPIPE, &saved.pipe, nullptr);
}

}  // namespace host::door
