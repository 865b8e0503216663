// Writing a file in place of the one at a name: the one rule that every tool and the capture
// follow for their output files.
//
// - A regular file or nothing at the name: the new contents go to a temporary file in the same
//   folder, which is synced and then renamed over the name, so that a failure leaves the old
//   file as it was and no reader sees half a file. The new file keeps the owner, group and mode
//   of the file it replaces (host_common/file_ownership.h); a new name gets the caller's mode
//   (0666 unless it says otherwise) less the umask.
// - A symbolic link at the name is replaced like a missing file, never followed: its target is
//   left alone. The link's owner and group go to the new file.
// - "-" (standard output), a character device and a FIFO are written in place, never replaced.
//   A FIFO without a reader is refused at once rather than waited for.
// - Anything else at the name (a folder, a block device, a socket) is refused.
// - The temporary file is removed after any failure, and when exit(), SIGINT, SIGTERM or SIGHUP
//   ends the process before it is renamed.
#pragma once

#include <sys/stat.h>

#include <string>
#include <string_view>

namespace host_common {

class FileReplacement {
public:
    FileReplacement() = default;
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;
    // An unfinished replacement is abandoned: the name keeps what it had.
    ~FileReplacement();

    // Opens where the new contents go; a new name (or a link's) gets new_file_mode less the
    // umask. false with the reason in error.
    bool Begin(const std::string& path, std::string& error, mode_t new_file_mode = 0666);
    // Where to write the contents, until Finish or Abandon.
    int fd() const { return fd_; }
    // Whether the output goes straight to a stream or device rather than through a rename.
    bool in_place() const { return in_place_; }

    // Makes the written contents the file at the name. What of the replaced file's owner and
    // group could not be kept is said in warning (empty when all was kept); that is no failure.
    bool Finish(std::string& error, std::string& warning);
    // Drops what was written; the name keeps what it had.
    void Abandon();

private:
    std::string path_, temporary_;
    int fd_ = -1;
    bool in_place_ = false;
    struct stat replaced_ {};
    int cleanup_slot_ = -1;
};

// Called first in a writer's main: past a file size limit (ulimit -f) a write then fails with
// EFBIG instead of the signal killing the program, so the temporary file of a replacement is
// removed, the old file stays and the error is said.
void WritesFailPastSizeLimit();

// All of bytes in place of the file at path, by the rule above.
bool ReplaceFile(const std::string& path, std::string_view bytes, std::string& error,
                 std::string& warning);

// All of bytes to fd, through short writes and EINTR.
bool WriteAll(int fd, std::string_view bytes);

}  // namespace host_common
