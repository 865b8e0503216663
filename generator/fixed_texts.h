// The program's fixed texts, code page 437 bytes; their lengths are part of the screen and file
// layouts, so each is checked where it is defined.
#pragma once

#include <stddef.h>

#include "console.h"

template <size_t N>
constexpr size_t LengthOf(const char (&)[N]) { return N - 1; }

// True when the text starts with exactly `leading` blanks and ends with exactly `trailing`.
template <size_t N>
constexpr bool FramedByBlanks(const char (&text)[N], size_t leading, size_t trailing) {
    size_t length = N - 1;
    size_t head = 0;
    while (head < length && text[head] == ' ') ++head;
    size_t tail = 0;
    while (tail < length && text[length - 1 - tail] == ' ') ++tail;
    return head == leading && tail == trailing;
}

// The bulletin's credit: 10 blanks, 59 characters, 6 blanks.
inline constexpr char kCreditLine[] =
    "          Today's quote was chosen by SENTOLAR v1.1 for TriBBS boards      ";
static_assert(LengthOf(kCreditLine) == 75 && FramedByBlanks(kCreditLine, 10, 6));

// The title block of the failure screens. Code 254 is the small filled square.
inline constexpr char kTitleLine[] =
    "SENTOLAR v1.1 \xFE Quote of the day utility for the TriBBS Bulletin Board System.";
static_assert(LengthOf(kTitleLine) == 78);
inline constexpr char kNoticeLine[] = "SENTOLAR is freeware: copy and share it.";
static_assert(LengthOf(kNoticeLine) == 40);

// The status screen.
inline constexpr char kStatusCreditLine[] =
    " SENTOLAR v1.1 by the SENTOLAR authors - made for TriBBS boards everywhere.";
static_assert(LengthOf(kStatusCreditLine) == 75 && kStatusCreditLine[0] == ' ');
inline constexpr char kGermanVersionLine[] = " SENTOLAR Version 1.1 ";
static_assert(LengthOf(kGermanVersionLine) == 22);
inline constexpr char kEnglishVersionLine[] = " SENTOLAR Version 1.1";
static_assert(LengthOf(kEnglishVersionLine) == 21);

// The banner of the failure screens: rows 8 and 14 start one column further left.
struct BannerRow {
    int row;
    int column;
    TextView text;
};
inline constexpr BannerRow kBannerRows[] = {
    {8, 18, " ####### ######  ######   #####  ######     ## "},
    {9, 19, " ##   #  ##  ##  ##  ## ##   ##  ##  ##    ## "},
    {10, 19, " ##      ##  ##  ##  ## ##   ##  ##  ##    ## "},
    {11, 19, " ####    #####   #####  ##   ##  #####     ## "},
    {12, 19, " ##      ####    ####   ##   ##  ####      ## "},
    {13, 19, " ##   #  ## ##   ## ##  ##   ##  ## ##        "},
    {14, 18, " ####### ###  ## ###  ##  #####  ###  ##    ## "},
};
