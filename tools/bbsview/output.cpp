// Writing the converted file: devices in place, files replaced whole.
#include "tools/bbsview/output.h"

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tools/common/whole_file.h"

namespace bbsview {
namespace {

bool WriteInPlace(const std::string& path, std::string_view bytes, std::string& error) {
    int fd = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    bool written = fd >= 0;
    while (written && !bytes.empty()) {
        ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        written = n > 0;
        if (written) bytes.remove_prefix(size_t(n));
    }
    int saved = errno;
    if (fd >= 0 && close(fd) != 0 && written) {
        written = false;
        saved = errno;
    }
    if (!written) error = path + ": cannot be written: " + strerror(saved);
    return written;
}

}  // namespace

bool WriteOutput(const std::string& path, std::string_view bytes, std::string& error) {
    struct stat st;
    if (path != "-" && stat(path.c_str(), &st) == 0 && (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode)))
        return WriteInPlace(path, bytes, error);
    return tools::ReplaceFile(path, bytes, error);
}

}  // namespace bbsview
