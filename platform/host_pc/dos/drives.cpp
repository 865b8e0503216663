// Drives of the host PC: drive letters mapped onto host folders, a current directory per
// drive, and DOS names resolved onto host names in either case (how the two compare: names.cpp).
//   int 21h AH=19h current drive, AH=0Eh select drive, AH=47h current directory,
//   AH=3Bh change directory.
#include <errno.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "dos.h"

using namespace host::board;

namespace host::dos {
namespace {

constexpr int kDriveCount = 26;  // LASTDRIVE=Z
constexpr int kDriveC = 2;

struct Drive {
    bool mapped = false;
    std::string host_root;               // absolute, no trailing slash ("" for "/")
    std::vector<std::string> dos_cwd;    // current directory, DOS form
    std::vector<std::string> host_cwd;   // the same parts, host names
};

struct Drives {
    Drive drive[kDriveCount];
    int current = kDriveC;
    // The program's own file: its path as the environment gives it, and the name that path
    // resolved to the first time. A program opens its own executable by that path, to check it
    // and to read what is appended to it; the second time it is not looked for again, folder by
    // folder, as long as the file found is still there.
    std::string own_path;
    ResolvedName own_name;
    bool own_name_known = false;
};

Drives& State() {
    static Drives drives;
    return drives;
}

// The folder the process works in, which paths below it are taken relative to: the kernel holds
// it, so that they mean that folder at any depth, and still the same folder when it was renamed
// or deleted. "" when paths stay absolute (the unit tests).
std::string& Anchor() {
    static std::string anchor;
    return anchor;
}

// A host path below the anchor as a path relative to it ("./OUT/QUOTE.BBS").
std::string Anchored(const std::string& path) {
    const std::string& anchor = Anchor();
    if (anchor.empty() || path.compare(0, anchor.size(), anchor) != 0) return path;
    if (path.size() == anchor.size()) return ".";
    if (path[anchor.size()] != '/') return path;
    return "." + path.substr(anchor.size());
}

std::string JoinHost(const std::string& root, const std::vector<std::string>& parts) {
    std::string path = root;
    for (const auto& p : parts) path += "/" + p;
    return path.empty() ? "/" : Anchored(path);
}

bool IsDirectory(const std::string& host_path) {
    struct stat st;
    if (stat(host_path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    NoteKnownFolder(host_path);
    return true;
}

// A drive root as an absolute host path without symbolic links, "" for "/". The working folder
// is one already (getcwd), however deep.
bool CanonicalRoot(const std::string& path, std::string& root) {
    char buffer[PATH_MAX];
    if (!Anchor().empty() && path == Anchor()) {
        root = path;
    } else {
        if (!realpath(path.c_str(), buffer)) return false;
        root = buffer;
    }
    if (root == "/") root.clear();
    return true;
}

// The host cwd as parts below a root, or false when it lies elsewhere.
bool PartsBelow(const std::string& root, const std::string& path, std::vector<std::string>& parts) {
    if (path.compare(0, root.size(), root) != 0) return false;
    if (path.size() > root.size() && path[root.size()] != '/') return false;
    parts.clear();
    size_t i = root.size();
    while (i < path.size()) {
        while (i < path.size() && path[i] == '/') ++i;
        size_t j = path.find('/', i);
        if (j == std::string::npos) j = path.size();
        if (j > i) parts.push_back(path.substr(i, j - i));
        i = j;
    }
    return true;
}

bool SameName(std::string_view dos_part, const HostNameForm& form) {
    if (dos_part.size() != form.name.size()) return false;
    for (size_t i = 0; i < dos_part.size(); ++i)
        if (form.upper(dos_part[i]) != form.upper(form.name[i])) return false;
    return true;
}

// What the last lookups found, with the bus access they were part of: the service that looked
// a name up asks for its status again right after (a rename, an open for writing).
struct FoundStatus {
    std::string path;
    struct stat st;
    uint64_t access = 0;
};
FoundStatus found_status[2];
int next_found = 0;

bool Exists(const std::string& host_dir, const std::string& entry) {
    bool listed;
    if (FolderListingHolds(host_dir, entry, listed)) return listed;
    struct stat st;
    std::string path = (host_dir == "/" ? "" : host_dir) + "/" + entry;
    bool there = lstat(path.c_str(), &st) == 0;
    NoteLookedUpEntry(host_dir, entry, there);
    if (there) {
        found_status[next_found] = FoundStatus{path, st, LastBusAccess()};
        next_found ^= 1;
    }
    return there;
}

// The host entry of a directory that a DOS name part stands for: the part's UTF-8 form, or its
// own bytes, when an entry has that name; else the first entry in name order (so the choice is
// stable) whose code page 437 form is the part in either case, else the first whose own bytes
// are.
std::string FindEntry(const std::string& host_dir, const std::string& part) {
    std::string utf8 = HostNameOfDosName(part);
    if (Exists(host_dir, utf8)) return utf8;
    if (utf8 != part && Exists(host_dir, part)) return part;
    const std::vector<std::string>* listing = FolderListing(host_dir);
    if (!listing) return {};
    std::string best[2];  // by code page 437 form, by bytes
    std::string storage;
    for (const std::string& entry : *listing) {
        HostNameForm forms[2];
        int count = FormsOfHostName(entry, storage, forms);
        for (int i = 0; i < count; ++i) {
            std::string& best_so_far = best[forms[i].code_page_437 ? 0 : 1];
            if (SameName(part, forms[i]) && (best_so_far.empty() || entry < best_so_far)) best_so_far = entry;
        }
    }
    return best[0].empty() ? best[1] : best[0];
}

// DOS names hold no blanks, and DOSBox drops every blank of a name part ("QUOTE.BBS " and
// "QUO TE.BBS" are QUOTE.BBS). A host entry whose name has blanks is still found as it stands.
bool HasBlank(const std::string& part) { return part.find(' ') != std::string::npos; }

std::string WithoutBlanks(const std::string& part) {
    std::string out;
    for (char c : part)
        if (c != ' ') out += c;
    return out;
}

// Characters DOS refuses in a name (DOSBox answers "path not found" for every call): control
// codes, DEL and the separators of its command line and FCBs.
bool HasForbiddenCharacter(const std::string& part) {
    for (unsigned char c : part)
        if (c < 32 || c == 127 || strchr("\",;=[]|<>:", c) != nullptr) return true;
    return false;
}


// The host name of a part that lies on the way to the drive's current directory, as the DOS
// form of that directory names it (a program's return to a directory it noted, say): known from
// the drive, so that no folder is listed for it. Empty when the part is not on that
// way, or when an entry is spelled exactly as the part, which FindEntry prefers.
std::string OnTheWayToTheCurrentDirectory(const Drive& d, const std::vector<std::string>& dos_dirs_so_far,
                                          const std::string& part, const std::string& here) {
    size_t depth = dos_dirs_so_far.size();
    if (depth >= d.dos_cwd.size() || UpperDos(part) != d.dos_cwd[depth]) return {};
    for (size_t i = 0; i < depth; ++i)
        if (dos_dirs_so_far[i] != d.dos_cwd[i]) return {};
    if (Exists(here, HostNameOfDosName(part))) return {};
    return d.host_cwd[depth];
}

}  // namespace

// The host entry for a DOS name part: the host name as written (an existing long host name is
// found by its full name), else the part as DOS cuts it to 8.3, which is what a DOS program
// would have created.
std::string FindDosEntry(const std::string& host_dir, const std::string& part) {
    std::string entry = FindEntry(host_dir, part);
    if (entry.empty() && HasBlank(part)) entry = FindEntry(host_dir, WithoutBlanks(part));
    std::string short_name;
    if (entry.empty() && ShortDosName(part, short_name) && short_name != part)
        entry = FindEntry(host_dir, short_name);
    return entry;
}

bool HasWildcard(const std::string& s) { return s.find_first_of("*?") != std::string::npos; }

bool FoundStatusNow(const std::string& host_path, struct stat& st) {
    for (const FoundStatus& found : found_status) {
        if (found.access != 0 && found.access == LastBusAccess() && found.path == host_path) {
            st = found.st;
            return true;
        }
    }
    return false;
}

int LinkStatus(const std::string& host_path, struct stat& st) {
    return FoundStatusNow(host_path, st) ? 0 : lstat(host_path.c_str(), &st);
}

// As DOS cuts a name: the base to 8 bytes, the extension after the one dot to 3 (code page 437
// bytes: one byte a character); the case stays, for HostPathOf raises it and lookups ignore it.
// A name with a second dot is none (DOS: file not found); ".NAME" is kept as it stands.
bool ShortDosName(const std::string& part, std::string& short_name) {
    short_name.clear();
    if (part.empty()) return true;
    size_t dot = part.find('.', 1);
    if (dot != std::string::npos && part.find('.', dot + 1) != std::string::npos) return false;
    std::string base = part.substr(0, dot == std::string::npos ? part.size() : dot);
    std::string extension = dot == std::string::npos ? "" : part.substr(dot + 1);
    if (base[0] == '.') {
        short_name = part;
        return true;
    }
    short_name = base.substr(0, 8) + (extension.empty() ? "" : "." + extension.substr(0, 3));
    return true;
}

uint16_t DosErrorFromErrno(int error_number, bool file_itself) {
    switch (error_number) {
        case ENOENT: return file_itself ? kDosErrorFileNotFound : kDosErrorPathNotFound;
        case ENOTDIR:
        case ELOOP:
        case ENAMETOOLONG: return kDosErrorPathNotFound;
        case EMFILE:
        case ENFILE: return kDosErrorTooManyFiles;
        case ENOMEM: return kDosErrorNotEnoughMemory;
        case EBADF: return kDosErrorInvalidHandle;
        default: return kDosErrorAccessDenied;  // EACCES, EPERM, EROFS, EISDIR, ETXTBSY, ...
    }
}

// PC_DRIVES maps further drive letters onto host folders: "D=/mnt/a;E=/tmp/x". Entries are
// separated by ';', the letter may be either case, the folder must exist (entries that name no
// folder are skipped with a warning). A mapped drive starts with its root current. C: may be
// remapped too; it then keeps the host working directory as current when that lies inside.
void ResetDrives(const std::string& host_root_c, const char* drive_map, const std::string& host_cwd) {
    Drives& s = State();
    s = Drives{};
    ForgetFolderListings();
    auto map = [&](int letter, const std::string& folder) {
        std::string root;
        if (!CanonicalRoot(folder, root)) return false;
        if (root.empty()) NoteKnownFolder("/");  // the root of the host's tree is a folder
        else if (!IsDirectory(root)) return false;
        s.drive[letter] = Drive{};
        s.drive[letter].mapped = true;
        s.drive[letter].host_root = root;
        return true;
    };
    map(kDriveC, host_root_c);
    if (drive_map) {
        std::string text = drive_map;
        size_t i = 0;
        while (i <= text.size()) {
            size_t j = text.find(';', i);
            if (j == std::string::npos) j = text.size();
            std::string entry = text.substr(i, j - i);
            i = j + 1;
            if (entry.empty()) continue;
            char letter = UpperAscii(entry[0]);
            if (entry.size() < 3 || letter < 'A' || letter > 'Z' || entry[1] != '=' ||
                !map(letter - 'A', entry.substr(2)))
                fprintf(stderr, "PC_DRIVES: ignoring \"%s\"\n", entry.c_str());
        }
    }
    Drive& c = s.drive[kDriveC];
    std::vector<std::string> parts;
    if (c.mapped && PartsBelow(c.host_root, host_cwd, parts)) {
        c.host_cwd = parts;
        for (auto& p : parts) c.dos_cwd.push_back(DosDirectoryNameOf(p));
    }
    // DOS names a current directory in at most 63 bytes (AH=47h), and a program that notes it
    // to come back later needs all of it. A deeper working folder becomes the root of the last
    // free drive, as a DOS user would SUBST it, and that drive is current; C: keeps the folder
    // as its current directory, so "C:NAME" still means a name in it.
    size_t dos_length = 0;
    for (auto& p : c.dos_cwd) dos_length += p.size() + 1;
    if (dos_length > 64) {
        for (int i = kDriveCount - 1; i > kDriveC; --i) {
            if (s.drive[i].mapped) continue;
            std::string root;
            if (!CanonicalRoot(host_cwd, root)) break;
            s.drive[i] = Drive{};
            s.drive[i].mapped = true;
            s.drive[i].host_root = root;
            s.current = i;
            break;
        }
    }
}

namespace {

uint16_t ResolveNameAfresh(const char* dos_name, ResolvedName& out) {
    Drives& s = State();
    out = ResolvedName{};
    // DOS takes no name that starts with a blank: every call that takes a name answers "file
    // not found" (DOSBox measured). Blanks after a drive or a backslash are dropped as ever.
    if (dos_name[0] == ' ') return kDosErrorFileNotFound;
    const char* p = dos_name;
    int drive = s.current;
    // The DOS functions that take a path report a drive that is not there as a path not found.
    if (p[0] && p[1] == ':') {
        char letter = UpperAscii(p[0]);
        if (letter < 'A' || letter > 'Z') return kDosErrorPathNotFound;
        drive = letter - 'A';
        p += 2;
    }
    if (!s.drive[drive].mapped) return kDosErrorPathNotFound;
    const Drive& d = s.drive[drive];
    out.drive = drive;
    bool absolute = (*p == '\\' || *p == '/');
    if (!absolute) {
        out.dos_dirs = d.dos_cwd;
        out.host_dirs = d.host_cwd;
    }
    // Split into parts; the last one stays unresolved for the caller.
    std::vector<std::string> parts;
    std::string part;
    for (;; ++p) {
        if (*p == '\\' || *p == '/' || *p == 0) {
            parts.push_back(part);
            part.clear();
            if (*p == 0) break;
        } else {
            part += *p;
        }
    }
    std::string looked_at_anew;  // the folder on the way last found by a look of its own
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string& name = parts[i];
        bool is_last = (i + 1 == parts.size());
        if (name.empty() || name == ".") continue;
        if (name == "..") {  // at the root, .. stays at the root as in DOS
            if (!out.dos_dirs.empty()) {
                out.dos_dirs.pop_back();
                out.host_dirs.pop_back();
            }
            continue;
        }
        if (is_last) {
            out.last = name;
            break;
        }
        if (HasWildcard(name)) return kDosErrorPathNotFound;
        std::string here = JoinHost(d.host_root, out.host_dirs);
        std::string entry = OnTheWayToTheCurrentDirectory(d, out.dos_dirs, name, here);
        if (entry.empty()) entry = FindDosEntry(here, name);
        if (entry.empty()) return kDosErrorPathNotFound;
        // A folder on the way to a name is found once for the run (folder_listings.cpp). The
        // name's own folder is looked at anew, which also finds any folder on its way moved
        // meanwhile.
        std::string folder = JoinHost(d.host_root, out.host_dirs) + "/" + entry;
        if (IsKnownFolder(folder)) {
            looked_at_anew.clear();
        } else {
            if (!IsDirectory(folder)) return kDosErrorPathNotFound;
            looked_at_anew = folder;
        }
        out.host_dirs.push_back(entry);
        out.dos_dirs.push_back(DosDirectoryNameOf(entry));
    }
    out.host_dir = JoinHost(d.host_root, out.host_dirs);
    // The name's own folder, unless this lookup has just found it so, or it is the working
    // folder found before: the kernel holds that one, a folder wherever it is moved.
    bool held_working_folder = out.host_dir == "." && IsKnownFolder(out.host_dir);
    if (out.host_dir != looked_at_anew && !held_working_folder && !IsDirectory(out.host_dir))
        return kDosErrorPathNotFound;
    out.last_has_wildcard = HasWildcard(out.last);
    if (!out.last_has_wildcard && !out.last.empty()) {
        out.host_last = OnTheWayToTheCurrentDirectory(d, out.dos_dirs, out.last, out.host_dir);
        if (out.host_last.empty()) out.host_last = FindEntry(out.host_dir, out.last);
        if (out.host_last.empty()) {
            std::string looked_for = out.last;
            // No host entry has the name as written: it is a DOS name, blanks dropped, a final
            // dot ending an empty extension ("README." is README, but "A.TXT." is no name).
            if (HasBlank(out.last)) out.last = WithoutBlanks(out.last);
            if (out.last.size() > 1 && out.last.back() == '.' && out.last.find('.') == out.last.size() - 1)
                out.last.pop_back();
            if (HasForbiddenCharacter(out.last)) return kDosErrorPathNotFound;
            std::string short_name;
            if (!ShortDosName(out.last, short_name)) out.not_a_dos_name = true;
            else out.last = short_name;
            if (!out.last.empty() && out.last != looked_for) out.host_last = FindEntry(out.host_dir, out.last);
        }
    }
    return 0;
}

bool IsRegularFile(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

uint16_t ResolveName(const char* dos_name, ResolvedName& out) {
    Drives& s = State();
    bool own = !s.own_path.empty() && s.own_path == dos_name;
    if (own && s.own_name_known && IsRegularFile(HostPathOf(s.own_name))) {
        out = s.own_name;
        return 0;
    }
    uint16_t error = ResolveNameAfresh(dos_name, out);
    if (own && error == 0 && !out.host_last.empty()) {
        s.own_name = out;
        s.own_name_known = true;
    }
    return error;
}

void AnchorHostPaths(const std::string& working_folder) { Anchor() = working_folder == "/" ? "" : working_folder; }

std::string AbsoluteHostPath(const std::string& path) {
    if (Anchor().empty() || path.empty() || path[0] != '.') return path;
    if (path == ".") return Anchor();
    if (path[1] == '/') return Anchor() + path.substr(1);
    return path;
}

std::string HostPathOf(const ResolvedName& name) {
    std::string dir = name.host_dir == "/" ? "" : name.host_dir;
    return dir + "/" + (name.host_last.empty() ? HostNameOfDosName(UpperDos(name.last)) : name.host_last);
}

std::string DosFormOfHostPath(const std::string& host_path) {
    Drives& s = State();
    int best = -1;
    std::vector<std::string> parts, best_parts;
    for (int i = 0; i < kDriveCount; ++i) {
        if (!s.drive[i].mapped || !PartsBelow(s.drive[i].host_root, host_path, parts)) continue;
        if (best < 0 || s.drive[i].host_root.size() > s.drive[best].host_root.size()) {
            best = i;
            best_parts = parts;
        }
    }
    if (best < 0) return {};
    std::string dos;
    dos += char('A' + best);
    dos += ":";
    for (auto& p : best_parts) dos += "\\" + DosDirectoryNameOf(p);
    if (best_parts.empty()) dos += "\\";
    return dos;
}

namespace {

// A program started from a folder outside every drive (C: remapped by PC_DRIVES) still finds
// its own file: that folder becomes the last free drive letter, as a DOS user would SUBST it.
std::string DosFormOfProgramPathAnew(const std::string& host_path) {
    std::string dos = DosFormOfHostPath(host_path);
    if (!dos.empty()) return dos;
    Drives& s = State();
    std::string folder = host_path.substr(0, host_path.rfind('/'));
    for (int i = kDriveCount - 1; i > kDriveC; --i) {
        if (s.drive[i].mapped) continue;
        std::string root;
        if (!CanonicalRoot(folder.empty() ? "/" : folder, root)) break;
        s.drive[i] = Drive{};
        s.drive[i].mapped = true;
        s.drive[i].host_root = root;
        return DosFormOfHostPath(host_path);
    }
    return "C:\\" + DosDirectoryNameOf(host_path.substr(host_path.rfind('/') + 1));
}

}  // namespace

std::string DosFormOfProgramPath(const std::string& host_path) {
    std::string dos = DosFormOfProgramPathAnew(host_path);
    State().own_path = dos;
    return dos;
}

}  // namespace host::dos

using namespace host::dos;

uint8_t DosGetCurrentDrive() {
    host::board::BusAccess();
    return uint8_t(State().current);
}

uint8_t DosSelectDrive(uint8_t drive) {
    host::board::BusAccess();
    if (drive < kDriveCount && State().drive[drive].mapped) State().current = drive;
    return kDriveCount;
}

uint16_t DosGetCurrentDirectory(uint8_t drive, char path[64]) {
    host::board::BusAccess();
    auto& s = State();
    int index = drive == 0 ? s.current : drive - 1;
    if (index >= kDriveCount || !s.drive[index].mapped) return kDosErrorInvalidDrive;
    // DOS keeps at most 63 bytes here. The working folder is never deeper (see ResetDrives); a
    // deeper directory that a program changed to is cut.
    std::string text;
    for (const auto& part : s.drive[index].dos_cwd) text += (text.empty() ? "" : "\\") + part;
    size_t n = std::min<size_t>(text.size(), 63);
    memcpy(path, text.data(), n);
    path[n] = 0;
    return 0;
}

uint16_t DosChangeDirectory(const char* path) {
    host::board::BusAccess();
    // A wildcard anywhere makes the name no path at all: DOS answers "path not found". An empty
    // name is "file not found", as DOSBox has it.
    if (path[0] == 0) return kDosErrorFileNotFound;
    if (HasWildcard(path)) return kDosErrorPathNotFound;
    ResolvedName name;
    if (uint16_t error = ResolveName(path, name)) return error;
    if (!name.last.empty()) {
        if (name.host_last.empty() || !IsDirectory(HostPathOf(name)))
            return kDosErrorPathNotFound;
        name.host_dirs.push_back(name.host_last);
        name.dos_dirs.push_back(DosDirectoryNameOf(name.host_last));
    }
    auto& d = State().drive[name.drive];
    d.dos_cwd = name.dos_dirs;
    d.host_cwd = name.host_dirs;
    return 0;
}
