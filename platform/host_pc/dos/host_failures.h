// What the DOS error codes cannot tell a sysop, kept by the host's DOS for the front end
// (machine/front_end.h): why the host last refused a file, and notes on a run that went well
// all the same (host_failures.cpp).
#pragma once

#include <string>
#include <vector>

namespace host::dos {

// Says why a host call on path failed with errno error_number, in a sysop's words, when the
// DOS error code does not tell it; HostFailureReason gives it back.
void NoteHostFailure(int error_number, const std::string& path);
// A word for the end of the run that is no failure ("could not keep the owner ...").
void AddHostNote(const std::string& note);

// Why the host last refused a file, where the DOS error code does not say it ("no free inode is
// left on its file system", "a file is mounted on the name, ..."); "" when nothing was noted.
const std::string& HostFailureReason();
// Words on a run that went well all the same (an owner that could not be kept), which DosExit
// puts on standard error after the final screen.
const std::vector<std::string>& HostNotes();

}  // namespace host::dos
