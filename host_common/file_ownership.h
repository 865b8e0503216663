// The owner, group and mode that a file replaced under its name hands on to the file that takes
// the name: the one rule that the host PC's rename, the tools and the capture share, so that a
// bulletin or an art file the board's user owned stays readable by the board after a root run.
#pragma once

#include <sys/stat.h>

#include <string>

namespace host_common {

// Gives the open file fd the owner, group and permission bits of replaced (as lstat saw the
// file that fd is about to replace). The owner is set where the process may set it (root, or
// it is the process's own), the group where the process may choose it (root, or one of its
// groups), then the mode, after the chown, which would clear set-user-ID bits. What could not
// be kept is said in missed ("owner bbs (uid 1001)", "group ..."), empty when all was kept.
// Returns false only when even the mode could not be set.
bool CarryOwnerAndMode(int fd, const struct stat& replaced, std::string& missed);

}  // namespace host_common
