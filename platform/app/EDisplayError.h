// SPDX-License-Identifier: MIT
#pragma once
#include "lumento/platform/rtl/Exception.h"
#include "lumento/platform/rtl/Export.h"

namespace Lumento {

// The window system cannot be reached or refused a window.
class LUMENTO_EXPORT EDisplayError : public Exception {
public:
    using Exception::Exception;
};

} // namespace Lumento
