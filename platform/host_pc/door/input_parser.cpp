// Reading the caller's bytes into replies and keys, bounded in size and range.
#include "input_parser.h"

namespace host::door {
namespace {

constexpr uint8_t kEsc = 0x1B;
constexpr int kLargestNumber = 65535;

}  // namespace

void InputParser::Feed(const uint8_t* bytes, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        uint8_t byte = bytes[i];
        switch (state_) {
        case State::kGround:
            if (byte == kEsc)
                state_ = State::kEscape;
            else
                Key();
            break;
        case State::kEscape:
            if (byte == '[') {
                StartCsi();
            } else if (byte == '_' || byte == 'P' || byte == ']' || byte == '^' || byte == 'X') {
                state_ = State::kString;
                string_kind_ = byte;
                string_bytes_ = 0;
                string_line_ = 0;
                string_is_cache_list_ = false;
                line_.clear();
            } else if (byte == 'O') {
                StartCsi();  // SS3 keys (ESC O P) end like a CSI sequence
            } else if (byte == kEsc) {
                Key();  // Esc pressed twice
            } else {
                Key();  // Alt+key
                state_ = State::kGround;
            }
            break;
        case State::kCsi: CsiByte(byte); break;
        case State::kCsiSkip:
            // The rest of a sequence too long to keep: up to its final byte, all one.
            if (byte >= 0x20 && byte <= 0x3F) break;
            state_ = byte == kEsc ? State::kEscape : State::kGround;
            if (!expect_replies_) Key();
            break;
        case State::kString:
            if (byte == kEsc)
                state_ = State::kStringEscape;
            else if (byte == 0x07 && string_kind_ == ']')
                FinishString();
            else if (byte == 0x18 || byte == 0x1A)
                state_ = State::kGround;  // CAN and SUB cancel a string
            else
                StringByte(byte);
            break;
        case State::kStringEscape:
            if (byte == '\\') {
                FinishString();
            } else {
                // Not a terminator: the string was cut off, and this ESC starts anew.
                state_ = State::kEscape;
                --i;
            }
            break;
        }
    }
}

void InputParser::Idle() {
    if (state_ == State::kEscape) {
        Key();
        state_ = State::kGround;
    }
}

void InputParser::StartCsi() {
    state_ = State::kCsi;
    prefix_ = 0;
    intermediate_ = 0;
    parameter_count_ = 0;
    parameter_started_ = false;
    sequence_bytes_ = 0;
}

void InputParser::CsiByte(uint8_t byte) {
    if (byte < 0x20 || byte > 0x7E) {
        // Broken off: dropped, and counted as a key unless replies are awaited.
        state_ = byte == kEsc ? State::kEscape : State::kGround;
        if (!expect_replies_) Key();
        return;
    }
    if (++sequence_bytes_ > kLargestSequenceBytes) {
        state_ = State::kCsiSkip;
        return;
    }
    if (byte >= '0' && byte <= '9') {
        if (!parameter_started_) {
            if (parameter_count_ < kLargestParameters) parameters_[parameter_count_++] = 0;
            parameter_started_ = true;
        }
        if (parameter_count_ <= kLargestParameters && parameter_count_ > 0) {
            int& value = parameters_[parameter_count_ - 1];
            value = value * 10 + (byte - '0');
            if (value > kLargestNumber) value = kLargestNumber;
        }
    } else if (byte == ';' || byte == ':') {
        if (!parameter_started_ && parameter_count_ < kLargestParameters)
            parameters_[parameter_count_++] = 0;
        parameter_started_ = false;
    } else if (byte >= '<' && byte <= '?') {
        if (sequence_bytes_ == 1) prefix_ = char(byte);
    } else if (byte >= 0x20 && byte <= 0x2F) {
        intermediate_ = char(byte);
    } else if (byte >= 0x40) {
        FinishCsi(byte);
    }
}

// The replies the door asks for:
//   ESC [ = 67;84;101;114;109;major;minor c   CTerm's device attributes ("CTerm" in ASCII)
//   ESC [ ? 62;4;... c                        VT device attributes, 4: Sixel
//   ESC [ row;column R                        the cursor position, so the screen's size
//   ESC [ = 1;n - n                           CTerm: JPEG XL (n = 1) or not
// Anything else is a key.
void InputParser::FinishCsi(uint8_t final_byte) {
    state_ = State::kGround;
    const int* p = parameters_;
    size_t n = parameter_count_;
    if (final_byte == 'c' && (prefix_ == '?' || prefix_ == '=') && intermediate_ == 0) {
        if (report_.attributes < 1000) ++report_.attributes;
        if (prefix_ == '=' && n >= 5 && p[0] == 67 && p[1] == 84 && p[2] == 101 && p[3] == 114 &&
            p[4] == 109) {
            report_.cterm = true;
            report_.cterm_major = n > 5 ? p[5] : 0;
            report_.cterm_minor = n > 6 ? p[6] : 0;
        }
        if (prefix_ == '?')
            for (size_t i = 1; i < n; ++i)
                if (p[i] == 4) report_.sixel = true;
        return;
    }
    if (final_byte == 'R' && prefix_ == 0 && n == 2 && expect_replies_) {
        report_.cursor = true;
        report_.rows = p[0] < kLargestCells ? p[0] : kLargestCells;
        report_.columns = p[1] < kLargestCells ? p[1] : kLargestCells;
        return;
    }
    if (final_byte == 'n' && prefix_ == '=' && intermediate_ == '-' && n == 2 && p[0] == 1) {
        report_.jxl_answered = true;
        report_.jxl = p[1] == 1;
        return;
    }
    Key();
}

void InputParser::StringByte(uint8_t byte) {
    if (++string_bytes_ > kLargestStringBytes) {
        state_ = State::kGround;  // no terminal sends this much for the door's queries
        return;
    }
    if (string_kind_ != '_') return;
    if (byte == '\n') {
        StringLine();
        return;
    }
    if (line_.size() < kLargestLineBytes) line_.push_back(char(byte));
}

// APC SyncTERM:C;L, then one "name TAB md5" line per cached file.
void InputParser::StringLine() {
    if (string_line_ == 0) {
        string_is_cache_list_ = line_ == "SyncTERM:C;L";
        if (string_is_cache_list_) report_.cached.clear();
    } else if (string_is_cache_list_ && report_.cached.size() < kLargestCacheEntries) {
        size_t tab = line_.find('\t');
        if (tab != std::string::npos && line_.size() - tab - 1 == 32)
            report_.cached.emplace_back(line_.substr(0, tab), line_.substr(tab + 1));
    }
    ++string_line_;
    line_.clear();
}

void InputParser::FinishString() {
    state_ = State::kGround;
    if (string_kind_ != '_') return;
    if (!line_.empty()) StringLine();
    if (string_is_cache_list_) report_.cache_listed = true;
}

}  // namespace host::door
