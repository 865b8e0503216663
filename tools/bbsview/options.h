// bbsview's command line.
#pragma once

#include <string>

namespace bbsview {

struct Options {
    std::string file;    // "-": standard input
    std::string png;     // --png OUT.png: write the picture there instead of showing it
    bool dump = false;   // --dump: the readable form with every cell's attribute
    bool ice = false;    // --ice: bit 7 brightens the background instead of blinking
    bool codes = false;  // --codes: mark the board's other @ codes and list them
    bool help = false;
    bool version = false;
    std::string from = "pcboard";  // --from FORMAT: the format FILE is in
    std::string to;                // --to FORMAT: convert FILE into that format
    std::string board;             // --board NAME: the format and file name that board reads
    std::string out;               // -o OUT: the converted file ("-" or none: standard output)
    bool sauce = false;            // --sauce: a SAUCE record after the converted file
    bool title_given = false;
    std::string title;             // --title TEXT: the SAUCE and page title
    bool check = false;            // --check: list what other readers of "@X" codes show otherwise
};

// On failure returns false with the reason in error.
bool ParseOptions(int argc, char** argv, Options& options, std::string& error);

extern const char kUsage[];
extern const char kHelp[];
extern const char kVersion[];

}  // namespace bbsview
