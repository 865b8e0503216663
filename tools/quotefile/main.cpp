// quotefile: makes quotes files for sentolar from the collections a sysop has, and checks them.
#include <sys/stat.h>

#include <iostream>
#include <map>

#include "tools/common/whole_file.h"
#include "tools/quotefile/check.h"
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

bool Exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

int Import(const quotefile::Options& options) {
    std::vector<quotefile::SourceFile> files;
    std::string error;
    for (const std::string& name : options.inputs) {
        quotefile::SourceFile file{name, {}, {}};
        if (!tools::ReadWholeFile(name, file.bytes, error, kLargestInput)) return Fail(kExitTrouble, error);
        // A shell pattern over a fortune folder names the indexes too; they hold no quotes.
        quotefile::FortuneIndex index;
        if (EndsWith(name, ".dat") && quotefile::ReadFortuneIndex(file.bytes, index)) {
            std::cerr << name << ": a fortune index, skipped\n";
            continue;
        }
        if (name != "-" && Exists(name + ".dat")) {
            file.index.emplace();
            if (!tools::ReadWholeFile(name + ".dat", *file.index, error, kLargestInput)) return Fail(kExitTrouble, error);
        }
        files.push_back(std::move(file));
    }
    quotefile::ImportResult result = quotefile::ImportQuotes(files, options.import);
    for (const std::string& finding : result.findings) std::cerr << finding << "\n";
    std::ostream& summary = options.output == "-" ? std::cerr : std::cout;
    for (const std::string& file : result.files) summary << file << "\n";
    summary << quotefile::SummaryLine(result.counts) << "\n" << std::flush;
    if (result.quotes.empty())
        return Fail(kExitNothingToWrite, "no quote to write; " + options.output + " is left as it was");
    if (!tools::ReplaceFile(options.output, quotefile::QuotesFileBytes(result.quotes), error))
        return Fail(kExitTrouble, error);
    return kExitOk;
}

int Check(const std::string& name) {
    std::string bytes, error;
    if (!tools::ReadWholeFile(name, bytes, error, kLargestInput)) return Fail(kExitTrouble, error);
    quotefile::CheckResult result = quotefile::CheckQuotesFile(bytes);
    std::map<quotefile::FindingKind, int> shown;
    for (const quotefile::Finding& finding : result.findings) {
        if (++shown[finding.kind] > kFindingsShownPerKind) continue;
        std::cout << name << ":" << (finding.line > 0 ? std::to_string(finding.line) + ":" : "") << " "
                  << finding.message << "\n";
    }
    for (const auto& [kind, count] : shown)
        if (count > kFindingsShownPerKind)
            std::cout << name << ": and " << count - kFindingsShownPerKind << " more "
                      << quotefile::FindingKindName(kind) << "\n";
    std::cout << name << ": " << result.quotes << (result.quotes == 1 ? " quote, " : " quotes, ")
              << (result.findings.empty() ? "no findings"
                                          : std::to_string(result.findings.size()) + " findings")
              << "\n";
    return result.findings.empty() ? kExitOk : kExitFindings;
}

}  // namespace

int main(int argc, char** argv) {
    quotefile::Options options;
    std::string error;
    if (!quotefile::ParseOptions(argc, argv, options, error)) {
        std::cerr << "quotefile: " << error << "\n" << quotefile::kUsage;
        return kExitTrouble;
    }
    switch (options.command) {
        case quotefile::Command::kHelp: std::cout << quotefile::kHelp; return kExitOk;
        case quotefile::Command::kImport: return Import(options);
        case quotefile::Command::kCheck: return Check(options.inputs[0]);
    }
    return kExitTrouble;
}
