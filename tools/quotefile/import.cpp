// Importing quotes: each file read in its form, every quote cleaned up and judged.
#include "tools/quotefile/import.h"

#include <stdio.h>

#include <unordered_set>

#include "host_common/cp437.h"
#include "tools/quotefile/clean_up.h"

namespace quotefile {
namespace {

// "'€' (U+20AC)"; a control character by its number alone.
std::string CharacterName(char32_t c) {
    char number[16];
    snprintf(number, sizeof number, "U+%04X", unsigned(c));
    bool control = c < 0x20 || (c >= 0x7F && c < 0xA0);
    return control ? std::string(number) : "'" + cp437::EncodeUtf8(c) + "' (" + number + ")";
}

std::string MissingMessage(const std::u32string& missing) {
    std::string message = "no code page 437 form for ";
    for (size_t i = 0; i < missing.size(); ++i) message += (i > 0 ? ", " : "") + CharacterName(missing[i]);
    return message + "; left out";
}

const char* EncodingName(Encoding encoding) {
    return encoding == Encoding::kUtf8 ? "UTF-8" : "code page 437";
}

// The quotes of one file, and how it was read.
std::vector<RawQuote> ReadSource(const SourceFile& file, const ImportOptions& options, ImportResult& result) {
    Encoding encoding = options.encoding == Encoding::kAuto ? DetectEncoding(file.bytes) : options.encoding;
    std::vector<Line> lines = SplitLines(DecodeText(file.bytes, encoding));
    FortuneIndex index;
    bool indexed = file.index && ReadFortuneIndex(*file.index, index);
    if (file.index && !indexed)
        result.findings.push_back(file.name + ".dat: not a fortune index; the collection is read without it");
    Form form = options.form;
    if (form == Form::kAuto) form = indexed || LooksLikeFortuneFile(lines) ? Form::kFortune : Form::kLines;
    std::vector<RawQuote> quotes = form == Form::kFortune ? FortuneQuotes(lines, index) : LineQuotes(lines);
    std::string how = form == Form::kLines ? "one quote a line"
                      : indexed            ? "fortune collection with its index"
                                           : "fortune collection";
    result.files.push_back(file.name + ": " + how + ", " + EncodingName(encoding) + ": " +
                           std::to_string(quotes.size()) + (quotes.size() == 1 ? " quote" : " quotes"));
    return quotes;
}

}  // namespace

ImportResult ImportQuotes(const std::vector<SourceFile>& files, const ImportOptions& options) {
    ImportResult result;
    std::unordered_set<std::string> kept;
    for (const SourceFile& file : files) {
        for (const RawQuote& raw : ReadSource(file, options, result)) {
            ++result.counts.read;
            CleanQuote quote = CleanUp(raw.text);
            std::string where = file.name + ":" + std::to_string(raw.line) + ": ";
            if (!quote.missing.empty()) {
                ++result.counts.not_convertible;
                result.findings.push_back(where + MissingMessage(quote.missing));
            } else if (quote.bytes.empty()) {
                ++result.counts.empty;
            } else if (quote.bytes.size() > options.width) {
                ++result.counts.too_long;
                result.findings.push_back(where + std::to_string(quote.bytes.size()) +
                                          " characters, more than " + std::to_string(options.width) +
                                          "; left out");
            } else if (!kept.insert(quote.bytes).second) {
                ++result.counts.duplicates;
            } else {
                ++result.counts.written;
                result.quotes.push_back(quote.bytes);
            }
        }
    }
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
           ", duplicates " + std::to_string(c.duplicates) + ", empty " + std::to_string(c.empty);
}

}  // namespace quotefile
