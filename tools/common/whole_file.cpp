// Whole files: read in one go, replaced through a temporary file and a rename.
#include "tools/common/whole_file.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tools {
namespace {

std::string Reason(const std::string& path, const char* what) {
    return path + ": " + what + ": " + strerror(errno);
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(size_t(n));
    }
    return true;
}

std::string FolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error) {
    bytes.clear();
    int fd = path == "-" ? 0 : open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = Reason(path, "cannot be opened");
        return false;
    }
    char block[65536];
    for (;;) {
        ssize_t n = read(fd, block, sizeof block);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = Reason(path, "cannot be read");
            if (fd != 0) close(fd);
            return false;
        }
        if (n == 0) break;
        bytes.append(block, size_t(n));
    }
    if (fd != 0) close(fd);
    return true;
}

bool WriteStandardOutput(std::string_view bytes, std::string& error) {
    if (WriteAll(1, bytes)) return true;
    error = Reason("standard output", "cannot be written");
    return false;
}

bool ReplaceFile(const std::string& path, std::string_view bytes, std::string& error) {
    if (path == "-") return WriteStandardOutput(bytes, error);
    // A file that is replaced keeps its permissions; a new one gets those the umask leaves.
    mode_t mask = umask(0);
    umask(mask);
    mode_t mode = 0666 & ~mask;
    struct stat old;
    if (lstat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        // A file without any write permission is read-only, also for root, as on DOS.
        if ((old.st_mode & 0222) == 0) {
            error = path + ": is read-only";
            return false;
        }
        mode = old.st_mode & 07777;
    }
    std::string temporary = FolderOf(path) + "/.tmp-XXXXXX";
    int fd = mkstemp(temporary.data());
    if (fd < 0) {
        error = Reason(path, "cannot be written (no temporary file in its folder)");
        return false;
    }
    bool written = WriteAll(fd, bytes) && fchmod(fd, mode) == 0 && fsync(fd) == 0;
    int saved = errno;
    if (close(fd) != 0 && written) {
        written = false;
        saved = errno;
    }
    if (!written || rename(temporary.c_str(), path.c_str()) != 0) {
        if (written) saved = errno;
        unlink(temporary.c_str());
        errno = saved;
        error = Reason(path, "cannot be written");
        return false;
    }
    return true;
}

}  // namespace tools
