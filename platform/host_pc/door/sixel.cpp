// The Sixel writer: six pixel rows a band, one pass of run-length sixels per colour in it.
#include "sixel.h"

#include <bitset>
#include <cstring>

namespace host::door {
namespace {

constexpr int kWidth = 320, kHeight = 200, kScale = 2;
constexpr int kOutWidth = kWidth * kScale, kOutHeight = kHeight * kScale;

void AppendNumber(std::string& out, int value) { out += std::to_string(value); }

// A 6-bit DAC component in percent, rounded.
int Percent(uint8_t component) { return (component * 100 + 31) / 63; }

void AppendRun(std::string& out, char sixel, int count) {
    if (count >= 4) {
        out += '!';
        AppendNumber(out, count);
        out += sixel;
    } else {
        out.append(size_t(count), sixel);
    }
}

}  // namespace

void AppendSixelImage(const uint8_t* pixels, const uint8_t* dac, std::string& out) {
    // P2 = 1: pixels no colour sets stay as they are (here there are none).
    out += "\x1bP0;1;0q\"1;1;";
    AppendNumber(out, kOutWidth);
    out += ';';
    AppendNumber(out, kOutHeight);
    std::bitset<256> used;
    for (int i = 0; i < kWidth * kHeight; ++i) used.set(pixels[i]);
    for (int c = 0; c < 256; ++c) {
        if (!used.test(size_t(c))) continue;
        out += '#';
        AppendNumber(out, c);
        out += ";2;";
        AppendNumber(out, Percent(dac[3 * c]));
        out += ';';
        AppendNumber(out, Percent(dac[3 * c + 1]));
        out += ';';
        AppendNumber(out, Percent(dac[3 * c + 2]));
    }
    static uint8_t bits[256][kWidth];  // per colour of the band, per source column
    for (int band = 0; band * 6 < kOutHeight; ++band) {
        std::bitset<256> in_band;
        int top = band * 6;
        std::memset(bits, 0, sizeof bits);
        for (int k = 0; k < 6 && top + k < kOutHeight; ++k) {
            const uint8_t* row = pixels + (top + k) / kScale * kWidth;
            for (int x = 0; x < kWidth; ++x) {
                bits[row[x]][x] = uint8_t(bits[row[x]][x] | 1 << k);
                in_band.set(row[x]);
            }
        }
        bool first = true;
        for (int c = 0; c < 256; ++c) {
            if (!in_band.test(size_t(c))) continue;
            if (!first) out += '$';
            first = false;
            out += '#';
            AppendNumber(out, c);
            // Runs of equal sixels; a run of blanks at the end of the line is left out.
            int end = kWidth;
            while (end > 0 && bits[c][end - 1] == 0) --end;
            for (int x = 0; x < end;) {
                int y = x;
                while (y < end && bits[c][y] == bits[c][x]) ++y;
                AppendRun(out, char(63 + bits[c][x]), (y - x) * kScale);
                x = y;
            }
        }
        // The last band ends the image where it is: a line feed there could scroll.
        if (top + 6 < kOutHeight) out += '-';
    }
    out += "\x1b\\";
}

}  // namespace host::door
