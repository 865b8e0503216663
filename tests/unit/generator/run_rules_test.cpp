// sentolar's rules as the program, the front end and the tools share them (run_rules.h).
#include <gtest/gtest.h>

#include <string.h>

#include "generator/run_rules.h"

namespace {

TEST(RunRules, DateStyleIsEnglishOnlyForExactlyAOrLowerA) {
    struct Case {
        const char* value;
        bool english;
    } cases[] = {{"A", true}, {"a", true}, {"", false}, {"AA", false}, {"A ", false},
                 {" a", false}, {"B", false}, {"E", false}, {"\xC4", false}};
    for (const Case& c : cases)
        EXPECT_EQ(c.english, IsEnglishDateStyle(c.value, strlen(c.value))) << '"' << c.value << '"';
}

TEST(RunRules, OnlyStarAndQuestionMarkAreWildcards) {
    struct Case {
        const char* name;
        bool wildcard;
    } cases[] = {{"BULL.TXT", false}, {"", false}, {"*.TXT", true}, {"BULL?.TXT", true},
                 {"C:\\A*B\\X", true}, {"[AB].TXT", false}, {"A%.TXT", false}};
    for (const Case& c : cases) EXPECT_EQ(c.wildcard, HasWildcard(c.name)) << c.name;
}

TEST(RunRules, ErrorFiftyThreeEndsAsAMissingFileEveryOtherAsAFailure) {
    EXPECT_EQ(kExitConfigurationMissing, ExitCodeOfError(53));
    for (uint16_t number : {4, 5, 52, 54, 62, 64, 75, 76, 241, 255})
        EXPECT_EQ(kExitFailed, ExitCodeOfError(number)) << number;
    EXPECT_EQ(1, kExitConfigurationMissing);
    EXPECT_EQ(2, kExitFailed);
}

}  // namespace
