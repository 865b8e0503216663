// quotefile's command line.
#pragma once

#include <string>
#include <vector>

#include "tools/quotefile/export.h"
#include "tools/quotefile/import.h"

namespace quotefile {

enum class Command { kHelp, kVersion, kImport, kExport, kCheck };

struct Options {
    Command command = Command::kHelp;
    ImportOptions import;
    std::vector<std::string> inputs;  // import: IN...; export: IN; check: FILE
    std::string output;               // -o OUT ("-": standard output)
    bool quiet = false;               // --quiet: errors only
    ExportFormat format = ExportFormat::kLines;  // export --to FORMAT
    bool has_format = false;
};

// On failure returns false with the reason in error.
bool ParseOptions(int argc, char** argv, Options& options, std::string& error);

extern const char kUsage[];
extern const char kHelp[];
extern const char kVersion[];

}  // namespace quotefile
