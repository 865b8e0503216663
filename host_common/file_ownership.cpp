// Owner, group and mode carried from a replaced file to the one that takes its name.
#include "host_common/file_ownership.h"

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace host_common {
namespace {

std::string UserName(uid_t uid) {
    const passwd* entry = getpwuid(uid);
    std::string number = "uid " + std::to_string(uid);
    return entry ? std::string(entry->pw_name) + " (" + number + ")" : number;
}

std::string GroupName(gid_t gid) {
    const group* entry = getgrgid(gid);
    std::string number = "gid " + std::to_string(gid);
    return entry ? std::string(entry->gr_name) + " (" + number + ")" : number;
}

// Whether the process may give a file it owns this group: its own group or a supplementary one.
bool MayChooseGroup(gid_t gid) {
    if (geteuid() == 0 || getegid() == gid) return true;
    int count = getgroups(0, nullptr);
    if (count <= 0) return false;
    std::vector<gid_t> groups(static_cast<size_t>(count));
    count = getgroups(count, groups.data());
    for (int i = 0; i < count; ++i)
        if (groups[size_t(i)] == gid) return true;
    return false;
}

}  // namespace

bool CarryOwnerAndMode(int fd, const struct stat& replaced, std::string& missed) {
    missed.clear();
    struct stat now;
    if (fstat(fd, &now) != 0) return false;
    uid_t uid = now.st_uid;
    gid_t gid = now.st_gid;
    if (replaced.st_uid != now.st_uid) {
        if (geteuid() == 0) uid = replaced.st_uid;
        else missed = "owner " + UserName(replaced.st_uid);
    }
    if (replaced.st_gid != now.st_gid) {
        if (MayChooseGroup(replaced.st_gid)) gid = replaced.st_gid;
        else missed += std::string(missed.empty() ? "" : ", ") + "group " + GroupName(replaced.st_gid);
    }
    if ((uid != now.st_uid || gid != now.st_gid) && fchown(fd, uid, gid) != 0) {
        missed = "owner " + UserName(replaced.st_uid) + ", group " + GroupName(replaced.st_gid);
    }
    return fchmod(fd, replaced.st_mode & 07777) == 0;
}

}  // namespace host_common
