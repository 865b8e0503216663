// Whole files: read in one go within a limit, replaced by the host's one rule.
#include "tools/common/whole_file.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <iostream>

#include "host_common/replace_file.h"

namespace tools {
namespace {

std::string Reason(const std::string& path, const char* what) {
    return path + ": " + what + ": " + strerror(errno);
}

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "no regular file";
}

// Reads to the end, at most limit + 1 bytes, waiting where a stream has nothing yet.
bool ReadUpTo(int fd, const std::string& path, size_t limit, std::string& bytes, std::string& error) {
    char block[65536];
    for (;;) {
        ssize_t n = read(fd, block, sizeof block);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd wait_for{fd, POLLIN, 0};
            poll(&wait_for, 1, -1);
            continue;
        }
        if (n < 0) {
            error = Reason(path, "cannot be read");
            return false;
        }
        if (n == 0) return true;
        if (bytes.size() + size_t(n) > limit) {
            bytes.clear();
            bytes.shrink_to_fit();
            error = path + ": more than " + SizeText(limit) + ", more than this tool takes";
            return false;
        }
        bytes.append(block, size_t(n));
    }
}

}  // namespace

std::string SizeText(size_t bytes) {
    if (bytes >= (size_t(1) << 20) && bytes % (size_t(1) << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error, size_t limit) {
    bytes.clear();
    if (path == "-") return ReadUpTo(0, "standard input", limit, bytes, error);
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = Reason(path, "cannot be opened");
        return false;
    }
    struct stat st;
    bool ok = fstat(fd, &st) == 0;
    if (!ok) {
        error = Reason(path, "cannot be looked at");
    } else if (!S_ISREG(st.st_mode)) {
        error = path + ": is " + KindOf(st.st_mode) + ", not a file to read (- reads standard input)";
        ok = false;
    } else if (uint64_t(st.st_size) > limit) {
        error = path + ": " + std::to_string(st.st_size) + " bytes, more than the " + SizeText(limit) +
                " this tool takes";
        ok = false;
    }
    if (ok) {
        bytes.reserve(size_t(st.st_size));
        ok = ReadUpTo(fd, path, limit, bytes, error);
    }
    close(fd);
    return ok;
}

bool WriteStandardOutput(std::string_view bytes, std::string& error) {
    if (host_common::WriteAll(1, bytes)) return true;
    error = Reason("standard output", "cannot be written");
    return false;
}

bool ReplaceFile(const std::string& path, std::string_view bytes, std::string& error) {
    struct stat old;
    if (path != "-" && lstat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode) && (old.st_mode & 0222) == 0) {
        error = path + ": is read-only";
        return false;
    }
    std::string warning;
    if (!host_common::ReplaceFile(path, bytes, error, warning)) return false;
    if (!warning.empty()) std::cerr << program_invocation_short_name << ": " << warning << "\n";
    return true;
}

}  // namespace tools
