// What the DOS error codes cannot tell a sysop: why the host refused a file (no free inode, a
// mount on the name, another user's file), and notes on a run that went well all the same.
// The front end reads them at the end of the run (host_failures.h).
#include <errno.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <vector>

#include "dos.h"
#include "host_failures.h"

using namespace host::board;

namespace host::dos {
namespace {

std::string& LastFailure() {
    static std::string reason;
    return reason;
}

std::vector<std::string>& Notes() {
    static std::vector<std::string> notes;
    return notes;
}

std::string FolderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string OwnerName(uid_t uid) {
    const passwd* entry = getpwuid(uid);
    std::string number = "uid " + std::to_string(uid);
    return entry ? std::string(entry->pw_name) + " (" + number + ")" : number;
}

std::string WhyNoRoom(const std::string& path) {
    struct statvfs fs;
    if (statvfs(FolderOf(path).c_str(), &fs) == 0 && fs.f_files > 0 && fs.f_favail == 0)
        return "no free inode is left on its file system";
    return "its file system is full";
}

std::string WhyRefused(int error_number, const std::string& path) {
    struct stat st, folder;
    bool exists = lstat(path.c_str(), &st) == 0;
    bool folder_known = stat(FolderOf(path).c_str(), &folder) == 0;
    // A rename refused in a sticky folder (as /tmp): only a file's owner may replace it there.
    if (error_number == EPERM && folder_known && (folder.st_mode & S_ISVTX) != 0)
        return "its folder is sticky and the file belongs to another user";
    if (exists && geteuid() != 0 && st.st_uid != geteuid())
        return "it belongs to another user, " + OwnerName(st.st_uid);
    if (access(FolderOf(path).c_str(), W_OK) != 0) return "its folder may not be written to";
    return "";
}

}  // namespace

void NoteHostFailure(int error_number, const std::string& path) {
    std::string reason;
    switch (error_number) {
        case ENOSPC:
        case EDQUOT: reason = error_number == EDQUOT ? "the disk quota is used up" : WhyNoRoom(path); break;
        case EROFS: reason = "its file system is mounted read-only"; break;
        case EBUSY:
        case EXDEV: reason = "a file is mounted on the name, so it cannot be replaced"; break;
        case EACCES:
        case EPERM: reason = WhyRefused(error_number, path); break;
        default: break;
    }
    if (!reason.empty()) LastFailure() = reason;
}

void ClearHostFailure() { LastFailure().clear(); }

void AddHostNote(const std::string& note) { Notes().push_back(note); }

const std::string& HostFailureReason() { return LastFailure(); }
const std::vector<std::string>& HostNotes() { return Notes(); }

}  // namespace host::dos
