// The local screens: start-up set-up, the status screen, and the two failure screens with their
// blinking ERROR! banner.
#pragma once

#include "console.h"

void PrepareScreen();
void DrawErrorBanner();
void ShowConfigMissingScreen(TextView configuration_file_name);
void ShowErrorScreen(int error_number);
void ShowStatusScreen();

// The colours of the screens (foreground numbers; the background is always black).
enum : int {
    kBlack = 0,
    kCyan = 3,
    kLightCyan = 11,
    kLightMagenta = 13,
    kYellow = 14,
    kBrightWhite = 15,
    kBlinkingLightRed = 28,
};
