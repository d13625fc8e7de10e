// SPDX-License-Identifier: MIT
#pragma once
#include <string>

namespace Lumento {

class TForm;

// Puts the pointer over the centre of the control named hoverName, or, with pressName,
// presses the left button there and holds it, through the form's own input dispatch.
// Empty names do nothing. Raises ECommandLineError when the form has no visible
// control of that name (case ignored; the message lists the names the form has) or
// another control covers its centre.
void PlacePointer(TForm& form, const std::string& hoverName, const std::string& pressName);

} // namespace Lumento
