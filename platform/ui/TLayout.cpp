// SPDX-License-Identifier: MIT
#include "lumento/platform/ui/TLayout.h"

namespace Lumento {

TLayout::TLayout(TComponent* owner)
    : TControl(owner)
{
}

} // namespace Lumento
