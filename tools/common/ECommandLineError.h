// SPDX-License-Identifier: MIT
#pragma once
#include "lumento/platform/rtl/Exception.h"

namespace Lumento {

// A command line the tool cannot act on: an unknown option, a missing or malformed value.
// The tools answer it with their usage hint and exit status 2.
class ECommandLineError : public Exception {
public:
    using Exception::Exception;
};

} // namespace Lumento
