// Output files replaced whole through a temporary file and a rename, or written in place where
// the name is a stream or device.
#include "host_common/replace_file.h"

#include <errno.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "host_common/file_ownership.h"
#include "host_common/pending_removal.h"

namespace host_common {
namespace {

std::string Reason(const std::string& path, const char* what) {
    return path + ": " + what + ": " + strerror(errno);
}

std::string FolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// ".NAME.XXXXXX" beside the name, so that a sysop who finds one knows what it was for.
std::string TemporaryPattern(const std::string& path) {
    size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.size() > 200) name = "tmp";
    return FolderOf(path) + "/." + name + ".XXXXXX";
}

mode_t LessUmask(mode_t mode) {
    mode_t mask = umask(0);
    umask(mask);
    return mode & 07777 & ~mask;
}

const char* RefusedKind(mode_t mode) {
    if (S_ISDIR(mode)) return "is a folder";
    if (S_ISBLK(mode)) return "is a block device";
    if (S_ISSOCK(mode)) return "is a socket";
    return "is no file that can be written";
}

}  // namespace

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        bytes.remove_prefix(size_t(n));
    }
    return true;
}

FileReplacement::~FileReplacement() { Abandon(); }

bool FileReplacement::Begin(const std::string& path, std::string& error, mode_t new_file_mode) {
    Abandon();
    path_ = path;
    if (path == "-") {
        fd_ = 1;
        in_place_ = true;
        return true;
    }
    struct stat at_name {};
    bool exists = lstat(path.c_str(), &at_name) == 0;
    if (!exists && errno != ENOENT) {
        error = Reason(path, "cannot be looked at");
        return false;
    }
    if (exists && (S_ISCHR(at_name.st_mode) || S_ISFIFO(at_name.st_mode))) {
        // Never waits for a FIFO's reader, never makes a terminal the controlling one, and
        // never follows a link that took the name's place since lstat.
        int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            error = errno == ENXIO ? path + ": a FIFO that nobody reads; nothing written"
                                   : Reason(path, "cannot be opened");
            return false;
        }
        struct stat opened {};
        if (fstat(fd, &opened) != 0 || !(S_ISCHR(opened.st_mode) || S_ISFIFO(opened.st_mode))) {
            close(fd);
            error = path + ": changed while it was opened; nothing written";
            return false;
        }
        // From here on writes wait for a slow reader, as on any pipe.
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        fd_ = fd;
        in_place_ = true;
        return true;
    }
    if (exists && !S_ISREG(at_name.st_mode) && !S_ISLNK(at_name.st_mode)) {
        error = path + ": " + RefusedKind(at_name.st_mode) + "; nothing written";
        return false;
    }
    if (!exists) {
        at_name = {};
        at_name.st_uid = geteuid();
        at_name.st_gid = getegid();
    }
    // A link hands on its owner and group, not its own mode bits (0777).
    if (!exists || S_ISLNK(at_name.st_mode)) at_name.st_mode = S_IFREG | LessUmask(new_file_mode);
    std::string temporary = TemporaryPattern(path);
    // An ending signal between the making of the file and its keeping for removal would leave
    // the file behind: it waits until the file is kept.
    sigset_t ending, before;
    sigemptyset(&ending);
    for (int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&ending, signal_number);
    pthread_sigmask(SIG_BLOCK, &ending, &before);
    int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd >= 0) {
        temporary_ = temporary;
        cleanup_slot_ = AddPendingRemoval(temporary_.c_str());
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    if (fd < 0) {
        error = Reason(path, "cannot be written (no temporary file in its folder)");
        return false;
    }
    fd_ = fd;
    replaced_ = at_name;
    return true;
}

bool FileReplacement::Finish(std::string& error, std::string& warning) {
    warning.clear();
    if (fd_ < 0) {
        error = path_ + ": nothing to finish";
        return false;
    }
    if (in_place_) {
        int fd = fd_;
        fd_ = -1;
        if (fd == 1) return true;
        if (close(fd) != 0) {
            error = Reason(path_, "cannot be written");
            return false;
        }
        return true;
    }
    std::string missed;
    bool ok = CarryOwnerAndMode(fd_, replaced_, missed) && fsync(fd_) == 0;
    int saved = errno;
    if (close(fd_) != 0 && ok) {
        ok = false;
        saved = errno;
    }
    fd_ = -1;
    if (ok && rename(temporary_.c_str(), path_.c_str()) != 0) {
        ok = false;
        saved = errno;
    }
    if (!ok) {
        unlink(temporary_.c_str());
        DropPendingRemoval(cleanup_slot_);
        cleanup_slot_ = -1;
        temporary_.clear();
        errno = saved;
        error = Reason(path_, "cannot be written");
        return false;
    }
    DropPendingRemoval(cleanup_slot_);
    cleanup_slot_ = -1;
    temporary_.clear();
    // The rename is on disk once the folder is.
    int folder = open(FolderOf(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
    if (!missed.empty()) warning = path_ + ": " + missed + " not kept; the new file is the writer's";
    return true;
}

void FileReplacement::Abandon() {
    if (fd_ >= 0 && fd_ != 1) close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) {
        unlink(temporary_.c_str());
        DropPendingRemoval(cleanup_slot_);
        cleanup_slot_ = -1;
        temporary_.clear();
    }
    in_place_ = false;
}

bool ReplaceFile(const std::string& path, std::string_view bytes, std::string& error,
                 std::string& warning) {
    FileReplacement replacement;
    if (!replacement.Begin(path, error)) return false;
    if (!WriteAll(replacement.fd(), bytes)) {
        error = Reason(path, "cannot be written");
        return false;
    }
    return replacement.Finish(error, warning);
}

void WritesFailPastSizeLimit() { signal(SIGXFSZ, SIG_IGN); }

}  // namespace host_common
