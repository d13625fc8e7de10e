#pragma once
#include "platform/ui/TControl.h"

namespace Lumento {

// An invisible container.
class TLayout : public TControl {
public:
    explicit TLayout(TComponent* owner);
};

} // namespace Lumento
