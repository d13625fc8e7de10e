// SPDX-License-Identifier: MIT
#pragma once
// What ATK asks of the toolkit: the accessible root of the program, the toolkit's name,
// and event listeners (the bridge listens to ATK signals through them).
#include <atk/atk.h>

namespace Lumento {

// Makes root the program's accessible root and answers ATK's other questions.
void InstallAtkUtilHooks(AtkObject* root);

} // namespace Lumento
