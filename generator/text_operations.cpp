// Operations that compare, cut, build and convert texts.
#include "console.h"
#include "support_internal.h"

bool TextEquals(TextView a, TextView b) {
    if (a.length != b.length) return false;
    for (int32_t i = 0; i < a.length; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

uint8_t UpperCaseByte(uint8_t byte) {
    if (byte >= 'a' && byte <= 'z') return uint8_t(byte - 32);
    // Code page 437 lower-case letters with capitals of their own: ae oe ue e-acute n-tilde
    // a-ring c-cedilla.
    static constexpr uint8_t kLower[] = {132, 148, 129, 130, 164, 134, 135};
    static constexpr uint8_t kUpper[] = {142, 153, 154, 144, 165, 143, 128};
    for (unsigned i = 0; i < sizeof(kLower); ++i)
        if (byte == kLower[i]) return kUpper[i];
    return byte;
}

Text UpperCase(TextView text) {
    Text result(text.data, text.length);
    char* bytes = result.MutableData();
    for (int32_t i = 0; i < result.Length(); ++i) bytes[i] = char(UpperCaseByte(uint8_t(bytes[i])));
    return result;
}

Text LeftPart(TextView text, int32_t count) {
    if (count < 0) RaiseError(5);
    return Text(text.data, count < text.length ? count : text.length);
}

Text MidPart(TextView text, int32_t start, int32_t count) {
    if (start < 1 || count < 0) RaiseError(5);
    if (start > text.length) return Text();
    int32_t available = text.length - (start - 1);
    return Text(text.data + (start - 1), count < available ? count : available);
}

Text RightPart(TextView text, int32_t count) {
    if (count < 0) RaiseError(5);
    if (count >= text.length) return Text(text.data, text.length);
    return Text(text.data + (text.length - count), count);
}

Number NumberValue(TextView text) {
    int32_t i = 0;
    while (i < text.length && (text[i] == ' ' || text[i] == 9 || text[i] == 10)) ++i;
    bool negative = false;
    if (i < text.length && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    uint32_t whole = 0;
    while (i < text.length && text[i] >= '0' && text[i] <= '9') whole = whole * 10 + (text[i++] - '0');
    // Up to nine decimals as digits / 10^n, turned into 31 binary places by long division.
    uint32_t digits = 0, denominator = 1;
    if (i < text.length && text[i] == '.')
        for (++i; i < text.length && text[i] >= '0' && text[i] <= '9'; ++i)
            if (denominator < 1000000000u) {
                digits = digits * 10 + (text[i] - '0');
                denominator *= 10;
            }
    uint32_t fraction = 0;
    for (int bit = 0; bit < kNumberFractionBits; ++bit) {
        digits <<= 1;
        fraction <<= 1;
        if (digits >= denominator) {
            digits -= denominator;
            fraction |= 1;
        }
    }
    if (2 * digits >= denominator) ++fraction;  // to the nearest 2^-31
    int64_t scaled = (int64_t(whole) << kNumberFractionBits) + fraction;
    return Number{negative ? -scaled : scaled};
}

Text CharacterText(int32_t code) {
    if (code < 0 || code > 255) RaiseError(5);
    char byte = char(code);
    return Text(&byte, 1);
}

Text RepeatCharacter(int32_t count, TextView text) {
    if (count < 0 || text.length == 0) RaiseError(5);
    if (count > kMaximumTextLength) RaiseError(15);
    Text result;
    char piece[64];
    for (int i = 0; i < 64; ++i) piece[i] = text.data[0];
    while (result.Length() < count) {
        int32_t left = count - result.Length();
        result.Append(piece, left < 64 ? left : 64);
    }
    return result;
}

Text FormatField(TextView field_template, TextView text) {
    // A field is a backslash, blanks and a closing backslash; the template holds nothing else.
    if (field_template.length < 2 || field_template[0] != '\\') RaiseError(5);
    int32_t close = 1;
    while (close < field_template.length && field_template[close] == ' ') ++close;
    if (close >= field_template.length || field_template[close] != '\\') RaiseError(5);
    int32_t width = close + 1;
    if (width != field_template.length || width > 255) RaiseError(5);
    if (text.length >= width) return Text(text.data, width);
    Text result(text.data, text.length);
    char blanks[255];
    for (int32_t i = 0; i < width - text.length; ++i) blanks[i] = ' ';
    result.Append(blanks, width - text.length);
    return result;
}
