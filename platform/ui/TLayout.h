// SPDX-License-Identifier: MIT
#pragma once
#include "lumento/platform/ui/TControl.h"

namespace Lumento {

// An invisible container.
class TLayout : public TControl {
public:
    explicit TLayout(TComponent* owner);
};

} // namespace Lumento
