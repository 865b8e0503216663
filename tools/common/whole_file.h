// Files read and written whole by the sysop tools.
#pragma once

#include <stddef.h>

#include <string>
#include <string_view>

namespace tools {

// The bytes of a file ("-": standard input, read as a stream, whatever it is). Only a regular
// file is opened by name, without waiting: a FIFO, a device or a folder is refused at once.
// A file of more than limit bytes is refused before anything of it is kept. On failure returns
// false with the reason in error.
constexpr size_t kLargestWholeFile = size_t(64) << 20;
bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error,
                   size_t limit = kLargestWholeFile);

// "64 MiB", for messages about a limit.
std::string SizeText(size_t bytes);

// All of bytes to standard output. On failure returns false with the reason in error.
bool WriteStandardOutput(std::string_view bytes, std::string& error);

// Puts bytes in place of the file at path by host_common/replace_file.h's rule ("-": standard
// output); an owner or group that could not be kept is a warning on standard error. A regular
// file without any write permission is read-only, also for root, as on DOS, and is refused.
bool ReplaceFile(const std::string& path, std::string_view bytes, std::string& error);

}  // namespace tools
