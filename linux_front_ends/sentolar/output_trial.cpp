// The bulletin's folder tried as a run would meet it, for --check: the file of that name opened
// for writing, a temporary file made and removed beside it, and the name tested for what would
// stop a rename onto it (a file mounted on it, another user's file in a sticky folder). What
// fails raises the error the run would raise, with the host's reason kept for the account.
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "sentolar_front_end.h"
#include "generator/support_internal.h"
#include "host_common/file_ownership.h"
#include "platform/host_pc/machine/front_end.h"
#include "platform/pc.h"

using namespace host::dos;
using namespace host::machine;

namespace sentolar_host {
namespace {

constexpr uint16_t kDeviceBit = 0x80;

// The directory part of a DOS name with its final separator, as the run's temporary file takes
// it: "" and "C:" become ".\" and "C:.\".
std::string FolderPart(const std::string& name) {
    size_t end = name.find_last_of("\\/:");
    std::string folder = end == std::string::npos ? "" : name.substr(0, end + 1);
    if (folder.empty() || folder.back() == ':') folder += ".\\";
    return folder;
}

bool IsMountedOn(const std::string& host_path) {
    struct statx st {};
    if (statx(AT_FDCWD, host_path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS, &st) != 0) return false;
    return (st.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0 && (st.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
}

// A rename in a sticky folder replaces only the process's own files, or any of the folder's owner.
bool StickyForUs(const std::string& host_path, const struct stat& file) {
    std::string folder = host_path.substr(0, host_path.find_last_of('/') + 1);
    struct stat st;
    if (stat(folder.empty() ? "." : folder.c_str(), &st) != 0 || (st.st_mode & S_ISVTX) == 0) return false;
    uid_t us = geteuid();
    return us != 0 && file.st_uid != us && st.st_uid != us;
}

// The path as the host opens it: below the working folder relative to it, so that a folder
// deeper than a path may be long is reached too.
std::string OpenablePath(const std::string& host_path) {
    const std::string& folder = host::machine::HostWorkingFolder();
    if (folder.size() > 1 && host_path.size() > folder.size() && host_path.compare(0, folder.size(), folder) == 0 &&
        host_path[folder.size()] == '/')
        return "." + host_path.substr(folder.size());
    return host_path;
}

}  // namespace

std::string TryOutputLikeTheRun(const std::string& file, const std::string& shown_path) {
    std::string host_path = OpenablePath(shown_path);
    uint16_t handle = 0;
    uint16_t error = DosOpenFile(file.c_str(), kDosAccessWrite, handle);
    if (error == 0) {
        uint16_t information = 0;
        bool device = DosGetDeviceInformation(handle, information) == 0 && (information & kDeviceBit) != 0;
        DosCloseFile(handle);
        if (device) return "";
    } else if (error != 2) {
        RaiseError(ConditionNumber(error));
    }
    char temporary[512] = {};
    std::string folder = FolderPart(file);
    if (folder.size() + 14 > sizeof temporary) RaiseError(76);
    folder.copy(temporary, folder.size());
    error = DosCreateUniqueFile(temporary, 0, handle);
    if (error != 0) RaiseError(ConditionNumber(error));
    DosCloseFile(handle);

    std::string missed;
    struct stat replaced;
    bool exists = lstat(host_path.c_str(), &replaced) == 0 && S_ISREG(replaced.st_mode);
    if (exists) {
        // The shared rule itself, tried on the temporary file, says what a run could not keep.
        int fd = open(OpenablePath(HostPathOfDosName(temporary)).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0) {
            host_common::CarryOwnerAndMode(fd, replaced, missed);
            close(fd);
        }
    }
    DosDeleteFile(temporary);
    if (exists && IsMountedOn(host_path)) {
        host::dos::NoteHostFailure(EBUSY, host_path);
        RaiseError(75);
    }
    if (exists && StickyForUs(host_path, replaced)) {
        host::dos::NoteHostFailure(EPERM, host_path);
        RaiseError(75);
    }
    return missed.empty() ? "" : "the new bulletin could not keep the " + missed + " of the file it replaces";
}

}  // namespace sentolar_host
