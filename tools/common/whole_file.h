// Files read and written whole by the sysop tools.
#pragma once

#include <string>
#include <string_view>

namespace tools {

// The bytes of a file ("-": standard input). On failure returns false with the reason in error.
bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error);

// All of bytes to standard output. On failure returns false with the reason in error.
bool WriteStandardOutput(std::string_view bytes, std::string& error);

// Puts bytes in place of the file at path ("-": standard output). The new contents go to a
// temporary file beside it that takes the name only once it is complete, so a failure leaves
// the old file as it was and no reader sees half a file. A link at path is replaced, not followed;
// a file without any write permission is refused.
bool ReplaceFile(const std::string& path, std::string_view bytes, std::string& error);

}  // namespace tools
