// quotefile's command line.
#pragma once

#include <string>
#include <vector>

#include "tools/quotefile/import.h"

namespace quotefile {

enum class Command { kHelp, kImport, kCheck };

struct Options {
    Command command = Command::kHelp;
    ImportOptions import;
    std::vector<std::string> inputs;  // import: IN...; check: FILE
    std::string output;               // import: -o OUT ("-": standard output)
};

// On failure returns false with the reason in error.
bool ParseOptions(int argc, char** argv, Options& options, std::string& error);

extern const char kUsage[];
extern const char kHelp[];

}  // namespace quotefile
