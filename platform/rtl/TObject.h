// SPDX-License-Identifier: MIT
#pragma once
// Root of every platform and Lumento object. Each live object is counted so that
// the leak report at shutdown can name what was never freed.
#include <cstddef>
#include <map>
#include <string>
#include <typeinfo>

#include "lumento/platform/rtl/Export.h"

namespace Lumento {

class LUMENTO_EXPORT TObject {
public:
    TObject();
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject();

    // The most derived class name without namespaces, e.g. "TWeb2Button".
    [[nodiscard]] std::string ClassName() const;
};

// A type's name without namespaces, as class names are shown to users.
[[nodiscard]] LUMENTO_EXPORT std::string ClassNameOf(const std::type_info& type);

// Objects alive right now, by class name.
[[nodiscard]] LUMENTO_EXPORT std::map<std::string, std::size_t> LiveObjectsByClass();
[[nodiscard]] LUMENTO_EXPORT std::size_t LiveObjectCount();

} // namespace Lumento
