// A shared library opened by its soname when a run first needs it, rather than linked to the
// program, so that runs which never use it do not pay for loading it at start-up.
#pragma once

#include <string>

namespace host_common {

// Opens the library and finds each of `count` functions named in `names`, storing them in
// `functions` in the same order. False, with nothing kept open and `error` saying which library
// or function is missing, when that is so.
bool OpenSharedLibrary(const char* soname, const char* const* names, void** functions, int count,
                       std::string& error);

}  // namespace host_common
