// Host-side helpers for the intro's unit tests: fixture files in a temporary folder, and the
// DOS names under which the emulated PC sees them.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

std::vector<uint8_t> ReadHostFile(const std::string& path);
void WriteHostFile(const std::string& path, const std::vector<uint8_t>& bytes);
std::string MakeTemporaryFolder();
void RemoveFolder(const std::string& path);
// "C:\TMP\..." for a host path under the drive C: root.
std::string DosNameOf(const std::string& host_path);
