// DOS names over host names. A DOS program names its files in code page 437; the host's folders
// hold UTF-8. A host name stands for the code page 437 name whose characters it spells, and the
// two are compared in that form, with DOS's case rule applied to the code page 437 bytes, never
// to UTF-8 ones: BÄR.CFG (Ä as 8Eh) finds bär.cfg, Bär.CFG and BÄR.CFG, but not bår.cfg, whose
// UTF-8 bytes would pass for BÄR.CFG if they were upper-cased as code page 437. A file made by
// a program gets the UTF-8 form of its upper-cased DOS name.
//
// A host name that is not UTF-8 keeps its bytes as its code page 437 name (a name copied from
// a DOS disk holds exactly those). A UTF-8 name with a character that code page 437 lacks, or
// with a control character, has no DOS form: it is found only by its own bytes, compared with
// the ASCII letters in either case, as is any host name, so that a name written in UTF-8 in a
// configuration file still finds its file.
#include <string_view>

#include "dos.h"
#include "host_common/cp437.h"

using namespace host::board;

namespace host::dos {
namespace {

// The letters of code page 437 that have both cases: DOS raises them in names as it raises a-z.
//   small    c-cedilla u-umlaut e-acute a-umlaut a-ring ae   o-umlaut n-tilde
//   capital  80h       9Ah      90h     8Eh      8Fh    92h  99h      A5h
constexpr uint8_t kSmallLetters[] = {0x87, 0x81, 0x82, 0x84, 0x86, 0x91, 0x94, 0xA4};
constexpr uint8_t kCapitalLetters[] = {0x80, 0x9A, 0x90, 0x8E, 0x8F, 0x92, 0x99, 0xA5};

// Bytes no DOS name holds: the control codes and DEL, which code page 437 shows as pictures.
bool IsControlByte(uint8_t byte) { return byte < 0x20 || byte == 0x7F; }

bool IsValidUtf8(std::string_view bytes) {
    char32_t character;
    for (size_t at = 0; at < bytes.size();) {
        size_t length = cp437::DecodeUtf8(bytes.data() + at, bytes.size() - at, character);
        if (length == 0) return false;
        at += length;
    }
    return true;
}

// The code page 437 name a host name stands for; false when it has none.
bool CodePage437Form(std::string_view host_name, std::string& form) {
    if (!IsValidUtf8(host_name)) {
        form = host_name;
        return true;
    }
    form.clear();
    char32_t character;
    for (size_t at = 0; at < host_name.size();) {
        size_t length = cp437::DecodeUtf8(host_name.data() + at, host_name.size() - at, character);
        int byte = character < 0x80 ? int(character) : cp437::FromUnicode(character);
        if (byte < 0 || IsControlByte(uint8_t(byte))) return false;
        form += char(byte);
        at += length;
    }
    return true;
}

}  // namespace

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

std::string UpperAscii(const std::string& s) {
    std::string out = s;
    for (auto& c : out) c = UpperAscii(c);
    return out;
}

char UpperDos(char c) {
    for (size_t i = 0; i < sizeof kSmallLetters; ++i)
        if (uint8_t(c) == kSmallLetters[i]) return char(kCapitalLetters[i]);
    return UpperAscii(c);
}

std::string UpperDos(const std::string& s) {
    std::string out = s;
    for (auto& c : out) c = UpperDos(c);
    return out;
}

std::string DosFormOfHostName(const std::string& host_name) {
    std::string form;
    return CodePage437Form(host_name, form) ? form : host_name;
}

std::string DosDirectoryNameOf(const std::string& host_name) {
    std::string form;
    return CodePage437Form(host_name, form) ? UpperDos(form) : UpperAscii(host_name);
}

std::string HostNameOfDosName(const std::string& dos_name) {
    std::string host_name;
    for (char c : dos_name) {
        uint8_t byte = uint8_t(c);
        if (byte < 0x80 || IsControlByte(byte)) host_name += c;
        else host_name += cp437::Utf8Of(byte);
    }
    return host_name;
}

int FormsOfHostName(std::string_view host_name, std::string& storage, HostNameForm forms[2]) {
    // Most names are ASCII, their own code page 437 form: nothing to convert or to copy.
    bool ascii = true, control = false;
    for (char c : host_name) {
        ascii = ascii && uint8_t(c) < 0x80;
        control = control || IsControlByte(uint8_t(c));
    }
    if (ascii) {
        forms[0] = control ? HostNameForm{host_name, UpperAscii, false} : HostNameForm{host_name, UpperDos, true};
        return 1;
    }
    int count = 0;
    bool has_form = CodePage437Form(host_name, storage);
    if (has_form) forms[count++] = HostNameForm{storage, UpperDos, true};
    // DOS's rule takes in all that the ASCII one does: the same bytes need no second look.
    if (!has_form || storage != host_name) forms[count++] = HostNameForm{host_name, UpperAscii, false};
    return count;
}

}  // namespace host::dos
