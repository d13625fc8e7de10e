#pragma once
#include "platform/rtl/Exception.h"

namespace Lumento {

// The window system cannot be reached or refused a window.
class EDisplayError : public Exception {
public:
    using Exception::Exception;
};

} // namespace Lumento
