// SPDX-License-Identifier: MIT
#pragma once
#include "lumento/platform/rtl/Export.h"
#include "lumento/platform/ui/TControl.h"

namespace Lumento {

// An invisible container.
class LUMENTO_EXPORT TLayout : public TControl {
public:
    explicit TLayout(TComponent* owner);
};

} // namespace Lumento
