// SPDX-License-Identifier: MIT
#pragma once
#include "lumento/platform/rtl/Exception.h"

namespace Lumento {

// The window system cannot be reached or refused a window.
class EDisplayError : public Exception {
public:
    using Exception::Exception;
};

} // namespace Lumento
