// SPDX-License-Identifier: MIT
#include "lumento/platform/rtl/TSharedLibrary.h"

#include <dlfcn.h>

namespace Lumento {

// Opens the library with its symbols resolved at once and kept out of the global scope. A null
// handle records a failed open, and lookup and closing check for it.
TSharedLibrary::TSharedLibrary(const char* soname)
    : FHandle(dlopen(soname, RTLD_NOW | RTLD_LOCAL))
{
}

TSharedLibrary::~TSharedLibrary()
{
    if (FHandle != nullptr)
        dlclose(FHandle);
}

void* TSharedLibrary::Address(const char* name) const
{
    return FHandle != nullptr ? dlsym(FHandle, name) : nullptr;
}

} // namespace Lumento
