// The picture as one self-contained web page: a <pre> of 80 columns of 8 x 16 pixel cells, a
// <span class="aHH"> for each run of one attribute (HH its hex value), the VGA palette in a
// style sheet, code page 437 as Unicode, blinking cells blinking by a CSS animation (no script). With --ice bit 7 is a
// bright background. The reader takes back exactly such a page.
#include <stdio.h>

#include <set>

#include "host_common/cp437.h"
#include "tools/bbsview/colours.h"
#include "tools/bbsview/formats/format.h"

namespace bbsview {
namespace {

std::string Hex2(int value) {
    char text[4];
    snprintf(text, sizeof text, "%02X", value);
    return text;
}

std::string CssColour(int colour) {
    const Rgb& c = kVgaPalette[colour];
    return "#" + Hex2(c.red) + Hex2(c.green) + Hex2(c.blue);
}

std::string Escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '&') {
            out += "&amp;";
        } else if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else if (c == '"') {
            out += "&quot;";
        } else {
            out += c;
        }
    }
    return out;
}

// The character of a cell as it stands in the page. Characters beyond ASCII may come from
// another font than the page's monospace one, with another width: each stands in a box of its
// own, one cell wide, so that the columns stay in place.
std::string Shown(uint8_t character) {
    std::string utf8 = Escaped(cp437::Utf8Of(character));
    return character >= 0x20 && character < 0x7F ? utf8 : "<i>" + utf8 + "</i>";
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The code page 437 byte of a character reference ("&amp;", "&nbsp;", "&#9608;"), or '?'.
uint8_t EntityByte(std::string_view entity) {
    char32_t character = 0;
    if (entity == "&amp;") {
        character = '&';
    } else if (entity == "&lt;") {
        character = '<';
    } else if (entity == "&gt;") {
        character = '>';
    } else if (entity == "&quot;") {
        character = '"';
    } else if (entity == "&nbsp;") {
        character = 0xA0;
    } else if (entity.size() > 3 && entity[1] == '#') {
        bool hex = entity[2] == 'x' || entity[2] == 'X';
        for (char c : entity.substr(hex ? 3 : 2, entity.size() - (hex ? 4 : 3))) {
            int digit = hex ? HexValue(c >= 'a' ? char(c - 'a' + 'A') : c) : (c >= '0' && c <= '9' ? c - '0' : -1);
            if (digit < 0) return '?';
            character = character * (hex ? 16 : 10) + char32_t(digit);
        }
    }
    int byte = cp437::FromUnicode(character);
    return byte >= 0 ? uint8_t(byte) : uint8_t('?');
}

}  // namespace

Written WriteHtml(const Picture& picture, const WriteOptions& options) {
    std::set<uint8_t> used;
    for (const Cell& cell : picture.cells) used.insert(cell.attribute);
    std::string style =
        "body{margin:0;background:#000}\n"
        "pre{margin:0;font:13px/16px monospace;letter-spacing:calc(8px - 1ch);display:inline-block}\n"
        "i{display:inline-block;width:8px;height:16px;vertical-align:top;font-style:normal;overflow:hidden}\n"
        "@keyframes blink{50%{color:transparent}}\n";
    for (uint8_t attribute : used) {
        Appearance a = AppearanceOf(attribute, options.ice);
        style += ".a" + Hex2(attribute) + "{color:" + CssColour(a.foreground) + ";background:" +
                 CssColour(a.background);
        if (a.blinking) style += ";animation:blink 1.07s step-end infinite";
        style += "}\n";
    }
    std::string body;
    for (int r = 0; r < picture.rows; ++r) {
        int c = 0;
        while (c < kColumns) {
            uint8_t attribute = picture.At(r, c).attribute;
            body += "<span class=\"a" + Hex2(attribute) + "\">";
            for (; c < kColumns && picture.At(r, c).attribute == attribute; ++c) body += Shown(picture.At(r, c).character);
            body += "</span>";
        }
        body += "\n";
    }
    Written out;
    out.bytes = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">\n<title>" + Escaped(cp437::ToUtf8(options.title)) +
                "</title>\n<style>\n" + style + "</style></head>\n<body><pre>" + body + "</pre></body></html>\n";
    return out;
}

Picture ReadHtml(std::string_view bytes) {
    Picture picture;
    picture.cells.clear();
    size_t start = bytes.find("<pre>");
    size_t end = bytes.find("</pre>");
    if (start == std::string_view::npos || end == std::string_view::npos || end < start) {
        picture.cells.resize(kColumns);
        return picture;
    }
    std::string_view text = bytes.substr(start + 5, end - start - 5);
    int rows = 0, column = 0;
    uint8_t attribute = kDefaultAttribute;
    auto put = [&](uint8_t character) {
        if (column == 0) picture.cells.resize(size_t((rows + 1) * kColumns));
        if (column < kColumns) picture.cells[size_t(rows * kColumns + column)] = {character, attribute};
        ++column;
    };
    size_t at = 0;
    while (at < text.size()) {
        if (text.substr(at).starts_with("<span class=\"a") && at + 17 <= text.size()) {
            int high = HexValue(text[at + 14]), low = HexValue(text[at + 15]);
            if (high >= 0 && low >= 0) attribute = uint8_t(high * 16 + low);
            at = text.find('>', at);
            at = at == std::string_view::npos ? text.size() : at + 1;
        } else if (text[at] == '<') {
            at = text.find('>', at);
            at = at == std::string_view::npos ? text.size() : at + 1;
        } else if (text[at] == '\n') {
            if (rows + 1 >= kMostRows) {
                picture.too_tall = true;
                break;
            }
            if (column == 0) picture.cells.resize(size_t((rows + 1) * kColumns));
            ++rows;
            column = 0;
            ++at;
        } else if (text[at] == '&') {
            size_t semicolon = text.find(';', at);
            std::string_view entity = text.substr(at, semicolon == std::string_view::npos ? 1 : semicolon - at + 1);
            put(EntityByte(entity));
            at += entity.size();
        } else {
            char32_t character = 0;
            size_t length = cp437::DecodeUtf8(text.data() + at, text.size() - at, character);
            int byte = length > 0 ? cp437::FromUnicode(character) : -1;
            put(byte >= 0 ? uint8_t(byte) : uint8_t('?'));
            at += length > 0 ? length : 1;
        }
    }
    if (column > 0) ++rows;
    picture.rows = std::max(1, rows);
    picture.cells.resize(size_t(picture.rows * kColumns));
    return picture;
}

}  // namespace bbsview
