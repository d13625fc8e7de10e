// SPDX-License-Identifier: MIT
#pragma once
#include "lumento/platform/rtl/Export.h"

namespace Lumento {

// Sets a flag for its lifetime and clears it at the end, also when the scope raises.
class LUMENTO_EXPORT TScopedFlag {
public:
    explicit TScopedFlag(bool& flag)
        : FFlag(flag)
    {
        FFlag = true;
    }
    ~TScopedFlag() { FFlag = false; }
    TScopedFlag(const TScopedFlag&) = delete;
    TScopedFlag& operator=(const TScopedFlag&) = delete;

private:
    bool& FFlag;
};

} // namespace Lumento
