// Writing and reading the SAUCE record, and the title a bulletin gives it.
#include "tools/bbsview/sauce.h"

#include "host_common/cp437.h"

namespace bbsview {
namespace {

void Text(std::string& out, std::string_view text, size_t width, char pad) {
    std::string field(text.substr(0, width));
    field.resize(width, pad);
    out += field;
}

void Little(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += char((value >> (8 * i)) & 0xFF);
}

uint32_t ReadLittle(std::string_view bytes, size_t at, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = value << 8 | uint8_t(bytes[at + size_t(i)]);
    return value;
}

std::string Trimmed(std::string_view text, char pad) {
    size_t end = text.size();
    while (end > 0 && (text[end - 1] == pad || text[end - 1] == '\0')) --end;
    return std::string(text.substr(0, end));
}

bool RuleRow(const Picture& picture, int row) {
    for (int c = 0; c < 79; ++c)
        if (picture.At(row, c).character != 0xCD) return false;
    return true;
}

bool Digit(uint8_t c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string SauceRecord(const Sauce& sauce) {
    std::string out = "SAUCE00";
    Text(out, sauce.title, 35, ' ');
    Text(out, sauce.author, 20, ' ');
    Text(out, sauce.group, 20, ' ');
    Text(out, sauce.date, 8, ' ');
    Little(out, sauce.file_size, 4);
    out += char(sauce.data_type);
    out += char(sauce.file_type);
    Little(out, sauce.width, 2);
    Little(out, sauce.lines, 2);
    Little(out, 0, 2);  // TInfo3
    Little(out, 0, 2);  // TInfo4
    out += char(0);     // no comment lines
    out += char(sauce.ice ? 1 : 0);
    Text(out, sauce.font, 22, '\0');
    return out;
}

std::optional<Sauce> ReadSauce(std::string_view bytes) {
    if (bytes.size() < kSauceSize) return std::nullopt;
    std::string_view record = bytes.substr(bytes.size() - kSauceSize);
    if (!record.starts_with("SAUCE00")) return std::nullopt;
    Sauce sauce;
    sauce.title = Trimmed(record.substr(7, 35), ' ');
    sauce.author = Trimmed(record.substr(42, 20), ' ');
    sauce.group = Trimmed(record.substr(62, 20), ' ');
    sauce.date = std::string(record.substr(82, 8));
    sauce.file_size = ReadLittle(record, 90, 4);
    sauce.data_type = uint8_t(record[94]);
    sauce.file_type = uint8_t(record[95]);
    sauce.width = uint16_t(ReadLittle(record, 96, 2));
    sauce.lines = uint16_t(ReadLittle(record, 98, 2));
    sauce.ice = (record[105] & 1) != 0;
    sauce.font = Trimmed(record.substr(106, 22), '\0');
    return sauce;
}

std::string DescribeSauce(const Sauce& sauce) {
    static const char* const kCharacterTypes[] = {"ASCII", "ANSi", "ANSiMation", "RIP script", "PCBoard", "Avatar",
                                                  "HTML", "source", "TundraDraw"};
    std::string type = sauce.data_type == 1 && sauce.file_type < 9
                           ? std::string("character/") + kCharacterTypes[sauce.file_type]
                           : "data type " + std::to_string(sauce.data_type) + "/" + std::to_string(sauce.file_type);
    std::string date = cp437::ToUtf8(sauce.date);
    return "sauce: \"" + cp437::ToUtf8(sauce.title) + "\" by \"" + cp437::ToUtf8(sauce.author) + "\" of \"" +
           cp437::ToUtf8(sauce.group) + "\", " + date + ", " + type + ", " + std::to_string(sauce.width) + " x " +
           std::to_string(sauce.lines) + (sauce.ice ? ", iCE colours" : ", blink") + ", " +
           cp437::ToUtf8(sauce.font) + "\n";
}

std::string BulletinTitle(const Picture& picture) {
    for (int r = 0; r + 1 < picture.rows; ++r) {
        if (!RuleRow(picture, r)) continue;
        int header = r + 1;
        // MM-DD-YYYY in columns 69-78: the English layout.
        bool english = picture.At(header, 70).character == '-' && picture.At(header, 73).character == '-';
        for (int c : {68, 69, 71, 72, 74, 75, 76, 77}) english = english && Digit(picture.At(header, c).character);
        int width = english ? 29 : 28;
        std::string title;
        for (int c = 1; c <= width; ++c) title += char(picture.At(header, c).character);
        return Trimmed(title, ' ');
    }
    return "";
}

}  // namespace bbsview
