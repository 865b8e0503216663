// Opening a shared library by its soname and finding its functions (dlopen, dlsym).
#include "shared_library.h"

#include <dlfcn.h>

namespace host_common {

bool OpenSharedLibrary(const char* soname, const char* const* names, void** functions, int count,
                       std::string& error) {
    void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* reason = dlerror();
        error = std::string(soname) + " cannot be loaded: " + (reason ? reason : "not found");
        return false;
    }
    for (int i = 0; i < count; ++i) {
        functions[i] = dlsym(handle, names[i]);
        if (functions[i] == nullptr) {
            error = std::string(soname) + " has no function " + names[i];
            dlclose(handle);
            return false;
        }
    }
    return true;
}

}  // namespace host_common
