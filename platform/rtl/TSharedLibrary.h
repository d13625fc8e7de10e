// SPDX-License-Identifier: MIT
#pragma once
#include "lumento/platform/rtl/Export.h"

namespace Lumento {

// A shared library opened (dlopen) for the lifetime of the object, for code that is
// needed only once a certain kind of work comes up and should not be loaded at start.
class LUMENTO_EXPORT TSharedLibrary {
public:
    // By the name the dynamic linker knows (the soname, such as "libtiff.so.6"). A library
    // that cannot be opened leaves the object not loaded; nothing is raised.
    explicit TSharedLibrary(const char* soname);
    ~TSharedLibrary();
    TSharedLibrary(const TSharedLibrary&) = delete;
    TSharedLibrary& operator=(const TSharedLibrary&) = delete;

    [[nodiscard]] bool IsLoaded() const { return FHandle != nullptr; }
    // The function of that name as a pointer of type TFunction (decltype(&name) of the
    // library's own declaration), or nullptr when it is missing or nothing is loaded.
    template<typename TFunction> [[nodiscard]] TFunction Function(const char* name) const
    {
        return reinterpret_cast<TFunction>(Address(name));
    }

private:
    [[nodiscard]] void* Address(const char* name) const;

    void* FHandle;
};

} // namespace Lumento
