// Where a converted file goes: replaced whole, or written in place on a device.
#pragma once

#include <string>
#include <string_view>

namespace bbsview {

// "-" is standard output; a character device or FIFO (/dev/null, a pipe) is written in place;
// anything else is replaced whole through a temporary file beside it (tools::ReplaceFile).
bool WriteOutput(const std::string& path, std::string_view bytes, std::string& error);

}  // namespace bbsview
