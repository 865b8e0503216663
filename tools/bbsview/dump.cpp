// The readable form of a picture: the same layout as the text-screen dumps of the tests.
#include "tools/bbsview/dump.h"

#include <stdio.h>

#include <algorithm>
#include <map>

#include "host_common/cp437.h"
#include "tools/bbsview/colours.h"

namespace bbsview {
namespace {

constexpr std::string_view kSymbols = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// Row numbers of two digits, more when the picture has more rows.
std::string RowNumber(int row, int rows) {
    std::string number = std::to_string(row + 1);
    size_t width = std::max<size_t>(2, std::to_string(rows).size());
    return std::string(width - number.size(), '0') + number;
}

std::string Hex(uint8_t value) {
    char text[4];
    snprintf(text, sizeof text, "%02X", value);
    return text;
}

}  // namespace

std::string RenderDump(const Picture& picture, bool ice) {
    std::string out = "text:\n";
    std::map<uint8_t, char> symbols;
    for (int r = 0; r < picture.rows; ++r) {
        out += RowNumber(r, picture.rows) + "|";
        for (int c = 0; c < kColumns; ++c) {
            out += cp437::Utf8Of(picture.At(r, c).character);
            symbols[picture.At(r, c).attribute] = 0;
        }
        out += "|\n";
    }
    bool hex = symbols.size() > kSymbols.size();
    size_t next = 0;
    for (auto& [attribute, symbol] : symbols) symbol = kSymbols[next++ % kSymbols.size()];
    out += "attributes:\n";
    for (int r = 0; r < picture.rows; ++r) {
        out += RowNumber(r, picture.rows) + " ";
        for (int c = 0; c < kColumns; ++c) {
            uint8_t attribute = picture.At(r, c).attribute;
            if (hex) {
                out += Hex(attribute);
            } else {
                out += symbols[attribute];
            }
        }
        out += "\n";
    }
    if (!hex)
        for (const auto& [attribute, symbol] : symbols)
            out += std::string("  ") + symbol + " = " + Hex(attribute) + " " +
                   DescribeAttribute(attribute, ice) + "\n";
    return out;
}

}  // namespace bbsview
