// Files to remove if a signal or exit() ends the process before they are done with: the
// temporary files of replacements under way. Removal runs in the signal handler, so it only
// unlinks.
#pragma once

namespace host_common {

// Notes a file for removal; returns its slot, or -1 when every slot is taken (the file is then
// not removed on a signal). The first call installs an atexit handler, and handlers for SIGINT,
// SIGTERM and SIGHUP where those signals would end the process; a signal the program ignores or
// handles itself is left to it.
int AddPendingRemoval(const char* path);
// The file no longer needs removing (renamed, or removed already).
void DropPendingRemoval(int slot);
// Unlinks every file still noted. Async-signal-safe.
void RemovePendingFiles();

}  // namespace host_common
