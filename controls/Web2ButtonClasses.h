#pragma once

namespace Lumento {

// Registers TWeb2BaseButton, TWeb2Button and TWeb2TabButton with the stored-form class
// registry, with their published properties and declared defaults. Safe to call again.
void RegisterWeb2ButtonClasses();

} // namespace Lumento
