// Reading DOOR32.SYS and DOOR.SYS.
#include "drop_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstring>
#include <vector>

namespace host::door {
namespace {

constexpr size_t kLargestBytes = 64 * 1024;

std::string Upper(std::string text) {
    for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::vector<std::string> Lines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::string line;
    for (char c : bytes) {
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
            line.clear();
        } else {
            line.push_back(c);
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// A small decimal number, or -1.
int Number(const std::string& text) {
    size_t at = 0;
    while (at < text.size() && text[at] == ' ') ++at;
    int value = 0;
    size_t digits = 0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) && digits < 6) {
        value = value * 10 + (text[at++] - '0');
        ++digits;
    }
    return digits == 0 ? -1 : value;
}

}  // namespace

bool ReadDropFile(const std::string& path, DropFile& drop, std::string& error) {
    // Never waits on a FIFO, and reads a regular file only.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    struct stat st;
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = path + (fd < 0 ? ": " + std::string(std::strerror(errno)) : ": not a regular file");
        if (fd >= 0) ::close(fd);
        return false;
    }
    std::string bytes(kLargestBytes, '\0');
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += size_t(n);
    }
    ::close(fd);
    bytes.resize(done);
    std::vector<std::string> lines = Lines(bytes);
    std::string name = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
    drop = DropFile{};
    if (Upper(name) == "DOOR32.SYS") {
        if (lines.size() < 10) {
            error = path + ": a DOOR32.SYS has at least 10 lines, this one " +
                    std::to_string(lines.size());
            return false;
        }
        drop.ansi = Number(lines[9]) != 0;
        return true;
    }
    if (lines.size() < 21) {
        error = path + ": a DOOR.SYS has at least 21 lines, this one " + std::to_string(lines.size());
        return false;
    }
    drop.ansi = Upper(lines[19]).rfind("GR", 0) == 0;
    int rows = Number(lines[20]);
    if (rows >= 2 && rows <= 1000) drop.rows = rows;
    return true;
}

}  // namespace host::door
