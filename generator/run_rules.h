// sentolar's rules that the program, its Linux front end, the tools and the tests all go by,
// each written once: the configuration file's default name and its thirteen items, the
// DateStyle test, the wildcard test of a file name, and the exit codes.
#pragma once

#include <stddef.h>
#include <stdint.h>

// The configuration file a run reads when its command line names none.
constexpr char kDefaultConfigurationName[] = "SENTOLAR.CFG";

// The thirteen configuration items, numbered in file order.
enum : uint8_t {
    kItemHeaderTitle = 1,
    kItemUnused = 2,  // present in every file, read and never used
    kItemOutputDirectory = 3,
    kItemOutputFileName = 4,
    kItemDateStyle = 5,
    kItemHeaderText = 6,
    kItemQuoteFileName = 7,
    kItemFirstLine = 8,
    kItemFooterLine = 9,
    kItemLastLine = 10,
    kItemRuleColour = 11,
    kItemHeaderColour = 12,
    kItemQuoteColour = 13,
};
constexpr int kConfigurationItems = 13;

// Item n's name and what it is for, at index n - 1.
struct ConfigurationItemName {
    const char* name;
    const char* meaning;
};
inline constexpr ConfigurationItemName kItemNames[kConfigurationItems] = {
    {"HeaderTitle", "the header line's left field"},
    {"(not used)", "read and never used"},
    {"OutputDirectory", "drive and folder of the bulletin"},
    {"OutputFileName", "file name of the bulletin"},
    {"DateStyle", "A or a: English, else German"},
    {"HeaderText", "the header line's middle field"},
    {"QuoteFileName", "the quotes file"},
    {"FirstLine", "the bulletin's first line"},
    {"FooterLine", "the line below the lower rule"},
    {"LastLine", "the bulletin's last text"},
    {"RuleColour", "colour code of the rules"},
    {"HeaderColour", "colour code of the header"},
    {"QuoteColour", "colour code of the quote"},
};

// English layouts when DateStyle is exactly "A" or exactly "a"; German for anything else.
constexpr bool IsEnglishDateStyle(const char* bytes, size_t length) {
    return length == 1 && (bytes[0] == 'A' || bytes[0] == 'a');
}

// A name (ASCIIZ, as DOS is handed it) with * or ? in it stands for many files, not for one.
constexpr bool HasWildcard(const char* asciiz) {
    for (; *asciiz != 0; ++asciiz)
        if (*asciiz == '*' || *asciiz == '?') return true;
    return false;
}

// Exit codes: 0 the bulletin written; 1 the configuration file missing, or a run that failed
// with error 53 (file not found); 2 any other failure.
enum : uint8_t { kExitWritten = 0, kExitConfigurationMissing = 1, kExitFailed = 2 };
constexpr uint8_t ExitCodeOfError(uint16_t error_number) {
    return error_number == 53 ? kExitConfigurationMissing : kExitFailed;
}
