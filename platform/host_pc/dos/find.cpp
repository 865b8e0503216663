// Directory search as DOS does it: int 21h AH=4Eh find first, with the DOS rules for wildcards
// and attributes applied to host directory entries.
#include <sys/stat.h>
#include <time.h>

#include <algorithm>

#include "dos.h"

using namespace host::board;

namespace host::dos {
namespace {

// One half of a name (base name or extension) against the same half of a pattern. As in a DOS
// directory entry, where both are padded with blanks: '*' takes the rest of the half, '?' takes
// any one character or nothing at the end, other characters compare without regard to case.
bool PartMatches(std::string_view pattern, std::string_view part, char (*upper)(char)) {
    size_t i = 0;
    for (char p : pattern) {
        if (p == '*') return true;
        if (i < part.size()) {
            if (p != '?' && upper(p) != upper(part[i])) return false;
            ++i;
        } else if (p != '?') {
            return false;
        }
    }
    return i == part.size();
}

void SplitAtLastDot(std::string_view s, std::string_view& base, std::string_view& extension) {
    size_t dot = s.rfind('.');
    base = s.substr(0, dot);
    extension = dot == std::string_view::npos ? std::string_view() : s.substr(dot + 1);
}

uint16_t DosTime(const struct tm& t) { return uint16_t((t.tm_hour << 11) | (t.tm_min << 5) | (t.tm_sec / 2)); }

uint16_t DosDateOf(const struct tm& t) {
    int year = std::clamp(t.tm_year + 1900, 1980, 2107);
    return uint16_t(((year - 1980) << 9) | ((t.tm_mon + 1) << 5) | t.tm_mday);
}

}  // namespace

// "*.*" matches everything; "*" and "*." only names without an extension; a host name without
// a dot has an empty extension.
bool DosNameMatches(std::string_view pattern, std::string_view name, char (*upper)(char)) {
    std::string_view pattern_base, pattern_extension, base, extension;
    SplitAtLastDot(pattern, pattern_base, pattern_extension);
    SplitAtLastDot(name, base, extension);
    return PartMatches(pattern_base, base, upper) && PartMatches(pattern_extension, extension, upper);
}

// The name a program is shown for a host entry that a pattern matches: its code page 437 form,
// or its own bytes when only those match; "" when neither does.
std::string ShownNameIfMatching(const std::string& pattern, const char* host_name, std::string& storage) {
    HostNameForm forms[2];
    int count = FormsOfHostName(host_name, storage, forms);
    for (int i = 0; i < count; ++i)
        if (DosNameMatches(pattern, forms[i].name, forms[i].upper)) return std::string(forms[i].name);
    return "";
}

}  // namespace host::dos

using namespace host::dos;

// Errors as DOSBox gives them: 3 for a missing directory or drive, 18 "no more files" when
// nothing matches (also for a pattern that ends in a separator or colon, which names no
// file), 2 for an empty pattern. The entries "." and ".." are never returned, and entries are
// tried in host name order so that "the first match" is stable. The name found is the entry's
// code page 437 form (names.cpp).
uint16_t DosFindFirst(const char* pattern, uint16_t attributes, DosFindResult& result) {
    host::board::BusAccess();
    if (pattern[0] == 0) return kDosErrorFileNotFound;
    ResolvedName resolved;
    if (uint16_t error = ResolveName(pattern, resolved)) return error;
    if (resolved.last.empty()) return kDosErrorNoMoreFiles;
    const std::string& wanted = resolved.last;
    const std::vector<std::string>* listing = FolderListing(resolved.host_dir);
    if (!listing) return kDosErrorPathNotFound;
    std::vector<std::pair<std::string, std::string>> matches;  // host name, name shown
    std::string storage;
    for (const std::string& name : *listing) {
        if (name == "." || name == "..") continue;
        std::string shown = ShownNameIfMatching(wanted, name.c_str(), storage);
        if (!shown.empty()) matches.emplace_back(name, shown);
    }
    std::sort(matches.begin(), matches.end());
    std::string base = resolved.host_dir == "/" ? "" : resolved.host_dir;
    for (auto& [name, shown] : matches) {
        struct stat st;
        if (stat((base + "/" + name).c_str(), &st) != 0) continue;  // e.g. a dangling link
        uint8_t found = 0;
        if (S_ISDIR(st.st_mode)) found |= kDosAttrDirectory;
        else if (S_ISREG(st.st_mode)) found |= kDosAttrArchive;
        else found |= kDosAttrSystem;  // devices, pipes and sockets are no files to a DOS program
        if (name[0] == '.') found |= kDosAttrHidden;
        if ((st.st_mode & 0222) == 0) found |= kDosAttrReadOnly;
        uint8_t special = found & (kDosAttrHidden | kDosAttrSystem | kDosAttrDirectory);
        if ((special & ~attributes) != 0) continue;
        struct tm local;
        localtime_r(&st.st_mtime, &local);
        result.attributes = found;
        result.time = DosTime(local);
        result.date = DosDateOf(local);
        result.size_bytes = S_ISREG(st.st_mode) ? uint32_t(std::min<off_t>(st.st_size, 0xFFFFFFFF)) : 0;
        size_t n = std::min<size_t>(shown.size(), 12);
        shown.copy(result.name, n);
        result.name[n] = 0;
        return 0;
    }
    return kDosErrorNoMoreFiles;
}
