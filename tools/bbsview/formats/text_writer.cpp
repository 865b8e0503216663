// The rows of a picture written through a format's dialect.
#include "tools/bbsview/formats/text_writer.h"

namespace bbsview {
namespace {

bool Blank(const Cell& cell) { return cell.character == ' ' && cell.attribute == kDefaultAttribute; }

int WrittenLength(const Picture& picture, int row) {
    int n = kColumns;
    while (n > 0 && Blank(picture.At(row, n - 1))) --n;
    return n;
}

}  // namespace

std::string PlainByte(uint8_t character, std::string& why) {
    if (character == '\t' || character == '\n' || character == '\r' || character == 26) {
        why = "a control character that moves the cursor or ends the file";
        return "";
    }
    return std::string(1, char(character));
}

Written WriteText(const Picture& picture, TextDialect& dialect) {
    Written out;
    int in_force = -1;  // nothing is assumed of the board's colours before the first code
    bool previous_full = false;
    for (int r = 0; r < picture.rows; ++r) {
        int length = WrittenLength(picture, r);
        if (previous_full && length == 0) length = 1;
        // The attributes the format gives to this row's cells.
        uint8_t given[kColumns];
        for (int c = 0; c < length; ++c) {
            std::string why;
            given[c] = dialect.Nearest(picture.At(r, c).attribute, why);
            if (!why.empty()) out.notes.push_back({r + 1, c + 1, why});
        }
        for (int c = 0; c < length; ++c) {
            if (given[c] != in_force) {
                out.bytes += dialect.Colour(given[c]);
                in_force = given[c];
            }
            std::string following;
            for (int next = c + 1; next < length && given[next] == given[c]; ++next)
                following += char(picture.At(r, next).character);
            if (length == kColumns && following.size() == size_t(kColumns - 1 - c) && r + 1 < picture.rows) {
                // A full row runs on into the next one without a line end between.
                for (int next = 0; next < kColumns && picture.At(r + 1, next).attribute == given[c]; ++next)
                    following += char(picture.At(r + 1, next).character);
            }
            uint8_t character = picture.At(r, c).character;
            std::string why;
            std::string text = dialect.Text(character, following, given[c], why);
            if (text.empty()) {
                out.notes.push_back({r + 1, c + 1, why + ", written as a blank"});
                text = " ";
            }
            out.bytes += text;
        }
        previous_full = length == kColumns;
        if (!previous_full) out.bytes += "\r\n";
    }
    if (in_force >= 0) {
        // Before the last line end, where the code opens no row of its own.
        std::string end = dialect.End(uint8_t(in_force));
        size_t at = out.bytes.size() >= 2 && out.bytes.ends_with("\r\n") ? out.bytes.size() - 2 : out.bytes.size();
        out.bytes.insert(at, end);
    }
    return out;
}

}  // namespace bbsview
