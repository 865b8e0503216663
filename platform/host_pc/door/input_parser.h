// The caller's bytes, as the door reads them: the terminal's replies to its queries, told
// apart from the keys the caller types. A caller's terminal is untrusted: every sequence is
// held to a fixed size and every number to a fixed range, so that no input can grow memory.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

namespace host::door {

// What the replies told so far.
struct TerminalReport {
    int attributes = 0;       // primary device attributes replies: each round's last answer
    bool cterm = false;       // it named CTerm (SyncTERM and its kin)
    int cterm_major = 0, cterm_minor = 0;
    bool sixel = false;       // attribute 4
    bool cursor = false;      // a cursor position report came
    int rows = 0, columns = 0;
    bool jxl_answered = false, jxl = false;  // CTerm's JPEG XL query
    bool cache_listed = false;               // CTerm's cache listing came whole
    std::vector<std::pair<std::string, std::string>> cached;  // name, MD5 (hex)
};

class InputParser {
public:
    // The largest screen believed; larger claims are taken as this.
    static constexpr int kLargestCells = 1000;
    static constexpr size_t kLargestCacheEntries = 256;

    // While replies are awaited, a cursor position report is a reply; after, the same bytes
    // are a key (F3 with a modifier looks just like one).
    void ExpectReplies(bool expect) { expect_replies_ = expect; }
    void Feed(const uint8_t* bytes, size_t count);
    // Nothing more came for a while: an ESC still waiting for its sequence was the Esc key.
    void Idle();

    const TerminalReport& Report() const { return report_; }
    // Keys seen since the last call.
    int TakeKeys() {
        int keys = keys_;
        keys_ = 0;
        return keys;
    }

private:
    enum class State : uint8_t { kGround, kEscape, kCsi, kCsiSkip, kString, kStringEscape };
    static constexpr size_t kLargestParameters = 16;
    static constexpr size_t kLargestSequenceBytes = 64;
    static constexpr size_t kLargestLineBytes = 128;
    static constexpr size_t kLargestStringBytes = 1 << 20;

    void Key() {
        if (keys_ < 1000) ++keys_;
    }
    void StartCsi();
    void CsiByte(uint8_t byte);
    void FinishCsi(uint8_t final_byte);
    void StringByte(uint8_t byte);
    void FinishString();
    void StringLine();

    State state_ = State::kGround;
    bool expect_replies_ = true;
    TerminalReport report_;
    int keys_ = 0;

    // The CSI sequence being read.
    char prefix_ = 0;  // '?', '=', '<', '>' or 0
    char intermediate_ = 0;
    int parameters_[kLargestParameters];
    size_t parameter_count_ = 0;
    bool parameter_started_ = false;
    size_t sequence_bytes_ = 0;

    // The APC, DCS, OSC or PM string being read: only its current line is kept.
    uint8_t string_kind_ = 0;
    size_t string_bytes_ = 0;
    bool string_is_cache_list_ = false;
    size_t string_line_ = 0;
    std::string line_;
};

}  // namespace host::door
