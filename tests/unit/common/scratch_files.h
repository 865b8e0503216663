// Files in a test's scratch folder on the host, for the fixtures of the host-side unit tests.
#pragma once

#include <string>

// A file with these bytes and permission bits, or a directory when the path ends in '/';
// fails the test when it cannot be made.
void MakeHostEntry(const std::string& path, const std::string& content, int mode);
// The whole file as bytes ("" when it cannot be read).
std::string ReadHostFile(const std::string& path);
// Removes the folder and everything below it, without following links.
void RemoveHostTree(const std::string& folder);
