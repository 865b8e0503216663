// Checking a quotes file line by line, the way sentolar will read it.
#include "tools/quotefile/check.h"

#include <stdio.h>

#include <algorithm>

#include "tools/quotefile/quote_sources.h"

#include "host_common/cp437.h"
#include "host_common/terminal_text.h"
#include "tools/quotefile/sentolar_limits.h"

namespace quotefile {
namespace {

std::string Hex(uint8_t byte) {
    char text[8];
    snprintf(text, sizeof text, "%02Xh", byte);
    return text;
}

std::string Count(size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// ", 3 more" after the first of several on one line.
std::string More(size_t n) { return n > 1 ? ", " + std::to_string(n - 1) + " more" : ""; }

// The bytes of one sentolar line, looked at for what shows wrong on the board. Line numbers
// and columns are those of an editor, so a LF alone starts a new one.
class LineChecker {
public:
    LineChecker(CheckResult& result, int line, const std::string& fix, size_t shown_per_kind)
        : result_(result), line_(line), first_line_(line), fix_(fix), shown_per_kind_(shown_per_kind) {}

    void Byte(std::string_view rest) {
        uint8_t byte = uint8_t(rest[0]);
        ++column_;
        if (byte == '\n') {
            Add(FindingKind::kLineFeedAlone,
                "ends in LF without CR: sentolar reads the next line as part of this quote; " + fix_ +
                    " makes CR LF ends");
            FinishEditorLine();
            ++line_;
            column_ = 0;
            return;
        }
        if (byte < 0x20 || byte == 0x7F) {
            if (++control_bytes_ == 1)
                first_control_ = "control byte " + Hex(byte) + (byte == '\t' ? " (TAB)" : "") +
                                 " at column " + std::to_string(column_);
            return;
        }
        char32_t c = 0;
        size_t length = byte >= 0xC2 ? cp437::DecodeUtf8(rest.data(), rest.size(), c) : 0;
        if (length >= 2) {
            if (++utf8_sequences_ == 1)
                first_utf8_ = "UTF-8 for '" + terminal_text::Safe(cp437::EncodeUtf8(c)) + "' at column " +
                              std::to_string(column_) + ", which the board shows as '" +
                              cp437::ToUtf8(rest.substr(0, length)) + "'";
            skip_ = length - 1;
        }
    }
    // Continuation bytes of a UTF-8 sequence already reported.
    bool Skipping() {
        if (skip_ == 0) return false;
        --skip_;
        ++column_;
        return true;
    }
    void Finish(size_t length) {
        FinishEditorLine();
        if (length > kLongestText) {
            Add(FindingKind::kBeyondTextLimit,
                std::to_string(length) + " characters, more than the 32,750 a text can hold: every run " +
                    "ends with error 15",
                first_line_);
        } else if (length > kLongestQuote) {
            Add(FindingKind::kTooLong,
                std::to_string(length) + " characters, more than " + std::to_string(kLongestQuote) +
                    ": a run that picks this quote ends with error 5",
                first_line_);
        } else if (length == 0) {
            Add(FindingKind::kEmptyLine, "empty: sentolar counts it as a quote and may pick it", first_line_);
        }
    }
    int line() const { return line_; }

private:
    void FinishEditorLine() {
        if (control_bytes_ > 0) Add(FindingKind::kControlByte, first_control_ + More(control_bytes_));
        if (utf8_sequences_ > 0)
            Add(FindingKind::kUtf8, first_utf8_ + More(utf8_sequences_) + "; " + fix_ + " converts it");
        control_bytes_ = utf8_sequences_ = 0;
    }
    void Add(FindingKind kind, std::string message, int line = 0) {
        AddFinding(result_, shown_per_kind_, {kind, line == 0 ? line_ : line, std::move(message)});
    }

    CheckResult& result_;
    int line_, first_line_;
    const std::string& fix_;
    size_t shown_per_kind_;
    size_t column_ = 0, skip_ = 0;
    size_t control_bytes_ = 0, utf8_sequences_ = 0;
    std::string first_control_, first_utf8_;
};

}  // namespace

void AddFinding(CheckResult& result, size_t shown_per_kind, Finding finding) {
    if (++result.counts[finding.kind] <= shown_per_kind) result.findings.push_back(std::move(finding));
}

const char* FindingKindName(FindingKind kind) {
    switch (kind) {
        case FindingKind::kTooLong: return "lines longer than 79";
        case FindingKind::kBeyondTextLimit: return "lines longer than a text can hold";
        case FindingKind::kLineFeedAlone: return "lines ending in LF without CR";
        case FindingKind::kCarriageReturnAlone: return "lines ending in CR without LF";
        case FindingKind::kUtf8: return "lines with UTF-8";
        case FindingKind::kControlByte: return "lines with control bytes";
        case FindingKind::kEndOfFileEarly: return "bytes 26 before the end";
        case FindingKind::kEmptyLine: return "empty lines";
        case FindingKind::kNoQuote: return "files without a quote";
    }
    return "findings";
}

CheckResult CheckQuotesFile(std::string_view bytes, const std::string& name, size_t shown_per_kind) {
    CheckResult result;
    // A raw fortune collection is mended by reading it as one, not line by line.
    const std::string fix = std::string("quotefile import --from ") +
                            (LooksLikeFortuneFile(bytes) ? "fortune " : "lines ") + name + " -o NEW";
    size_t end = bytes.find('\x1A');
    if (end != std::string_view::npos && end + 1 < bytes.size()) {
        // Reported where it stands, after the lines before it.
        int line = 1;
        for (size_t i = 0; i < end; ++i)
            if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 >= end || bytes[i + 1] != '\n'))) ++line;
        AddFinding(result, shown_per_kind, {FindingKind::kEndOfFileEarly, line,
                                   "byte 26 ends the file for sentolar here: the " +
                                       Count(bytes.size() - end - 1, "byte", "bytes") +
                                       " after it are never read"});
    }
    std::string_view text = bytes.substr(0, end == std::string_view::npos ? bytes.size() : end);
    int line = 1;
    size_t at = 0;
    while (at < text.size()) {
        ++result.quotes;
        LineChecker checker(result, line, fix, shown_per_kind);
        size_t start = at;
        while (at < text.size() && text[at] != '\r') {
            if (!checker.Skipping()) checker.Byte(text.substr(at));
            ++at;
        }
        checker.Finish(at - start);
        line = checker.line() + 1;
        if (at < text.size()) {
            ++at;  // the CR
            if (at < text.size() && text[at] == '\n') {
                ++at;
            } else {
                AddFinding(result, shown_per_kind,
                    {FindingKind::kCarriageReturnAlone, checker.line(),
                     "ends in CR without LF: sentolar takes it for a line end, DOS editors may not"});
            }
        }
    }
    std::stable_sort(result.findings.begin(), result.findings.end(),
                     [](const Finding& a, const Finding& b) { return a.line < b.line; });
    if (result.quotes == 0)
        AddFinding(result, shown_per_kind,
                   {FindingKind::kNoQuote, 0, "holds no quote: every bulletin gets an empty quote line"});
    return result;
}

}  // namespace quotefile
