#include "platform/ui/TLayout.h"

namespace Lumento {

TLayout::TLayout(TComponent* owner)
    : TControl(owner)
{
}

} // namespace Lumento
