// Importing quotes: each file read in its form, every quote cleaned up and judged.
#include "tools/quotefile/import.h"

#include <stdio.h>

#include <algorithm>
#include <map>
#include <unordered_set>

#include "host_common/cp437.h"
#include "host_common/terminal_text.h"
#include "tools/quotefile/clean_up.h"

namespace quotefile {
namespace {

// A finding shows this much of its quote, enough to find it in the collection.
constexpr size_t kExcerptCharacters = 30;
// The characters named in one finding, and in the summary of them all.
constexpr size_t kMissingNamedPerQuote = 3;
constexpr size_t kMissingNamedInSummary = 10;

// "'€' (U+20AC)"; a control character by its number alone.
std::string CharacterName(char32_t c) {
    char number[16];
    snprintf(number, sizeof number, "U+%04X", unsigned(c));
    bool control = c < 0x20 || (c >= 0x7F && c < 0xA0);
    return control ? std::string(number) : "'" + cp437::EncodeUtf8(c) + "' (" + number + ")";
}

std::string MissingMessage(const std::u32string& missing) {
    std::string message = "no code page 437 form for ";
    size_t named = std::min(missing.size(), kMissingNamedPerQuote);
    for (size_t i = 0; i < named; ++i) message += (i > 0 ? ", " : "") + CharacterName(missing[i]);
    if (missing.size() > named) message += " and " + std::to_string(missing.size() - named) + " more";
    return message;
}

// The start of the quote in UTF-8, blanks collapsed, control characters shown as escapes.
std::string Excerpt(const std::u32string& text) {
    std::string excerpt;
    size_t taken = 0;
    bool blank = false;
    for (char32_t c : text) {
        if (c == U' ' || c == U'\t') {
            blank = taken > 0;
            continue;
        }
        if (taken + (blank ? 1 : 0) >= kExcerptCharacters) return "\"" + terminal_text::Safe(excerpt) + "...\"";
        if (blank) {
            excerpt += ' ';
            ++taken;
            blank = false;
        }
        excerpt += cp437::EncodeUtf8(c);
        ++taken;
    }
    return "\"" + terminal_text::Safe(excerpt) + "\"";
}

std::string MissingSummary(const std::map<char32_t, int>& quotes_per_character) {
    if (quotes_per_character.empty()) return "";
    std::vector<std::pair<char32_t, int>> ranked(quotes_per_character.begin(), quotes_per_character.end());
    std::stable_sort(ranked.begin(), ranked.end(), [](auto& a, auto& b) { return a.second > b.second; });
    std::string summary = "characters without a code page 437 form: ";
    size_t named = std::min(ranked.size(), kMissingNamedInSummary);
    for (size_t i = 0; i < named; ++i)
        summary += (i > 0 ? ", " : "") + CharacterName(ranked[i].first) + " in " + std::to_string(ranked[i].second) +
                   (ranked[i].second == 1 ? " quote" : " quotes");
    if (ranked.size() > named) summary += ", and " + std::to_string(ranked.size() - named) + " other characters";
    return summary;
}

class Importer {
public:
    Importer(const ImportOptions& options, ImportResult& result) : options_(options), result_(result) {}

    void Read(const SourceFile& file) {
        Encoding encoding = options_.encoding == Encoding::kAuto ? DetectEncoding(file.bytes) : options_.encoding;
        if (options_.encoding == Encoding::kAuto && !IsAscii(file.bytes))
            result_.warnings.push_back(file.name + ": not plain ASCII; read as " + EncodingName(encoding) +
                                       ", a guess (--encoding utf-8, cp437, latin1 or cp850 says which)");
        FortuneIndex index;
        bool indexed = file.index && ReadFortuneIndex(*file.index, index);
        if (file.index && !indexed)
            result_.findings.push_back(file.name + ".dat: not a fortune index; the collection is read without it");
        Form form = options_.form;
        if (form == Form::kAuto)
            form = indexed || LooksLikeFortuneFile(file.bytes) ? Form::kFortune : Form::kLines;
        int quotes = 0;
        QuoteCutter cutter(form, index, [&](RawQuote&& raw) {
            ++quotes;
            Judge(file.name, raw);
        });
        ForEachLine(file.bytes, [&](int number, std::string_view line) {
            if (line.size() > kLongestLineBytes) {
                result_.error = file.name + ":" + std::to_string(number) + ": a line of " +
                                std::to_string(line.size()) + " bytes, more than the " +
                                std::to_string(kLongestLineBytes) + " quotefile reads: no quote collection";
                return false;
            }
            cutter.Line(number, DecodeText(line, encoding));
            return true;
        });
        if (!result_.error.empty()) return;
        cutter.Finish();
        std::string how = form == Form::kLines ? "one quote a line"
                          : indexed            ? "fortune collection with its index"
                                               : "fortune collection";
        result_.files.push_back(file.name + ": " + how + ", " + EncodingName(encoding) + ": " +
                                std::to_string(quotes) + (quotes == 1 ? " quote" : " quotes"));
    }

    void Finish() { result_.missing_summary = MissingSummary(missing_); }

private:
    void Judge(const std::string& name, const RawQuote& raw) {
        ImportCounts& counts = result_.counts;
        ++counts.read;
        CleanQuote quote = CleanUp(raw.text);
        auto leave_out = [&](int& count, const std::string& why) {
            ++count;
            result_.findings.push_back(name + ":" + std::to_string(raw.line) + ": " + Excerpt(raw.text) + ": " +
                                       why + "; left out");
        };
        if (quote.bytes.empty() && quote.missing.empty()) {
            ++counts.empty;
        } else if (raw.lines > options_.max_lines) {
            leave_out(counts.too_many_lines, std::to_string(raw.lines) + " lines, more than " +
                                                 std::to_string(options_.max_lines));
        } else if (raw.drawing) {
            leave_out(counts.drawings, "looks like a drawing or a table");
        } else if (!quote.missing.empty()) {
            for (char32_t c : quote.missing) ++missing_[c];
            leave_out(counts.not_convertible, MissingMessage(quote.missing));
        } else if (raw.cut || quote.bytes.size() > options_.width) {
            leave_out(counts.too_long, (raw.cut ? "more than " + std::to_string(kLongestRawQuote)
                                                : std::to_string(quote.bytes.size())) +
                                           " characters, more than " + std::to_string(options_.width));
        } else if (!kept_.insert(quote.bytes).second) {
            ++counts.duplicates;
        } else {
            ++counts.written;
            result_.quotes.push_back(quote.bytes);
        }
    }

    const ImportOptions& options_;
    ImportResult& result_;
    std::unordered_set<std::string> kept_;
    std::map<char32_t, int> missing_;
};

}  // namespace

ImportResult ImportQuotes(const std::vector<SourceFile>& files, const ImportOptions& options) {
    ImportResult result;
    Importer importer(options, result);
    for (const SourceFile& file : files) {
        importer.Read(file);
        if (!result.error.empty()) return result;
    }
    importer.Finish();
    return result;
}

std::string QuotesFileBytes(const std::vector<std::string>& quotes) {
    std::string bytes;
    for (const std::string& quote : quotes) bytes += quote + "\r\n";
    return bytes;
}

std::string SummaryLine(const ImportCounts& c) {
    return "read " + std::to_string(c.read) + ", written " + std::to_string(c.written) + ", too long " +
           std::to_string(c.too_long) + ", not convertible " + std::to_string(c.not_convertible) +
           ", duplicates " + std::to_string(c.duplicates) + ", empty " + std::to_string(c.empty) +
           ", too many lines " + std::to_string(c.too_many_lines) + ", drawings " + std::to_string(c.drawings);
}

}  // namespace quotefile
