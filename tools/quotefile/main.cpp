// quotefile: makes quotes files for sentolar from the collections a sysop has, checks them, and
// writes them in the forms of the boards' own quote features.
#include <sys/stat.h>

#include <iostream>
#include <map>
#include <set>

#include "host_common/replace_file.h"
#include "tools/common/whole_file.h"
#include "tools/quotefile/check.h"
#include "tools/quotefile/export.h"
#include "tools/quotefile/fortune_index.h"
#include "tools/quotefile/import.h"
#include "tools/quotefile/options.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFindings = 1;
constexpr int kExitTrouble = 2;
constexpr int kExitNothingToWrite = 3;

// The largest file quotefile reads: many times Debian's largest collection.
constexpr size_t kLargestInput = 64 << 20;

// A long run of one kind of finding (a file with LF line ends) is cut after this many.
constexpr int kFindingsShownPerKind = 10;

int Fail(int code, const std::string& message) {
    std::cerr << "quotefile: " << message << "\n";
    return code;
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The inputs as read: a folder skipped, a file reached twice (a link to one already named, the
// .u8 links of Debian's collections) read once, a fortune index on its own skipped. false with
// the reason in error when an input cannot be read.
bool ReadInputs(const quotefile::Options& options, std::vector<quotefile::SourceFile>& files,
                std::string& error) {
    std::map<std::pair<dev_t, ino_t>, std::string> seen;
    auto note = [&](const std::string& text) {
        if (!options.quiet) std::cerr << text << "\n";
    };
    for (const std::string& name : options.inputs) {
        struct stat st;
        if (name != "-" && stat(name.c_str(), &st) == 0) {
            if (S_ISDIR(st.st_mode)) {
                note(name + ": a folder, skipped");
                continue;
            }
            auto [earlier, first] = seen.emplace(std::make_pair(st.st_dev, st.st_ino), name);
            if (!first) {
                note(name + ": the same file as " + earlier->second + ", read once");
                continue;
            }
        }
        quotefile::SourceFile file{name, {}, {}};
        if (!tools::ReadWholeFile(name, file.bytes, error, kLargestInput)) return false;
        // A shell pattern over a fortune folder names the indexes too; they hold no quotes.
        quotefile::FortuneIndex index;
        if (EndsWith(name, ".dat") && quotefile::ReadFortuneIndex(file.bytes, index)) {
            note(name + ": a fortune index, skipped");
            continue;
        }
        struct stat index_st;
        if (name != "-" && stat((name + ".dat").c_str(), &index_st) == 0 && S_ISREG(index_st.st_mode)) {
            file.index.emplace();
            if (!tools::ReadWholeFile(name + ".dat", *file.index, error, kLargestInput)) return false;
        }
        files.push_back(std::move(file));
    }
    return true;
}

int Import(const quotefile::Options& options) {
    std::vector<quotefile::SourceFile> files;
    std::string error;
    if (!ReadInputs(options, files, error)) return Fail(kExitTrouble, error);
    quotefile::ImportResult result = quotefile::ImportQuotes(files, options.import);
    if (!result.error.empty())
        return Fail(kExitTrouble, result.error + "; " + options.output + " is left as it was");
    if (!options.quiet) {
        for (const std::string& warning : result.warnings) std::cerr << "quotefile: " << warning << "\n";
        for (const std::string& finding : result.findings) std::cerr << finding << "\n";
        if (!result.missing_summary.empty()) std::cerr << result.missing_summary << "\n";
        std::ostream& summary = options.output == "-" ? std::cerr : std::cout;
        for (const std::string& file : result.files) summary << file << "\n";
        summary << quotefile::SummaryLine(result.counts) << "\n" << std::flush;
    }
    if (result.quotes.empty())
        return Fail(kExitNothingToWrite, "no quote to write; " + options.output + " is left as it was");
    if (!tools::ReplaceFile(options.output, quotefile::QuotesFileBytes(result.quotes), error))
        return Fail(kExitTrouble, error);
    return kExitOk;
}

int Export(const quotefile::Options& options) {
    const std::string& name = options.inputs[0];
    std::string bytes, error;
    if (!tools::ReadWholeFile(name, bytes, error, kLargestInput)) return Fail(kExitTrouble, error);
    quotefile::ExportResult result = quotefile::ExportQuotes(name, bytes, options.format);
    if (!options.quiet)
        for (const std::string& finding : result.findings) std::cerr << finding << "\n";
    if (result.written == 0)
        return Fail(kExitNothingToWrite, "no quote to write; " + options.output + " is left as it was");
    bool indexed = options.format == quotefile::ExportFormat::kFortune;
    if (indexed && options.output == "-")
        return Fail(kExitTrouble, "a fortune collection needs its index beside it: -o names a file");
    if (!tools::ReplaceFile(options.output, result.bytes, error)) return Fail(kExitTrouble, error);
    // The index after the text it points into, so that fortune never reads offsets past its end.
    if (indexed && !tools::ReplaceFile(options.output + ".dat", result.index, error))
        return Fail(kExitTrouble, error);
    if (!options.quiet)
        (options.output == "-" ? std::cerr : std::cout)
            << name << ": " << result.written << (result.written == 1 ? " quote" : " quotes") << " written, "
            << result.findings.size() << " left out\n";
    return kExitOk;
}

int Check(const std::string& name) {
    std::string bytes, error;
    if (!tools::ReadWholeFile(name, bytes, error, kLargestInput)) return Fail(kExitTrouble, error);
    quotefile::CheckResult result = quotefile::CheckQuotesFile(bytes, name, kFindingsShownPerKind);
    for (const quotefile::Finding& finding : result.findings)
        std::cout << name << ":" << (finding.line > 0 ? std::to_string(finding.line) + ":" : "") << " "
                  << finding.message << "\n";
    size_t total = 0;
    for (const auto& [kind, count] : result.counts) {
        total += count;
        if (count > size_t(kFindingsShownPerKind))
            std::cout << name << ": and " << count - kFindingsShownPerKind << " more "
                      << quotefile::FindingKindName(kind) << "\n";
    }
    std::cout << name << ": " << result.quotes << (result.quotes == 1 ? " quote, " : " quotes, ")
              << (total == 0 ? "no findings" : std::to_string(total) + " findings") << "\n";
    return total == 0 ? kExitOk : kExitFindings;
}

}  // namespace

int main(int argc, char** argv) {
    host_common::WritesFailPastSizeLimit();
    quotefile::Options options;
    std::string error;
    if (!quotefile::ParseOptions(argc, argv, options, error)) {
        std::cerr << "quotefile: " << error << "\n" << quotefile::kUsage;
        return kExitTrouble;
    }
    switch (options.command) {
        case quotefile::Command::kHelp: std::cout << quotefile::kHelp; return kExitOk;
        case quotefile::Command::kVersion: std::cout << quotefile::kVersion; return kExitOk;
        case quotefile::Command::kImport: return Import(options);
        case quotefile::Command::kExport: return Export(options);
        case quotefile::Command::kCheck: return Check(options.inputs[0]);
    }
    return kExitTrouble;
}
