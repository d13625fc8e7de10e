// SPDX-License-Identifier: MIT
#pragma once
// Text in tests is drawn with one known font: only the DejaVu family is visible, so
// that neither the fonts installed on the machine nor font fallback change a picture.
// (The platform already pins the rendering options: no hinting, grey antialiasing.)

namespace Lumento::Testing {

// Idempotent. Call before the first text is measured or drawn, e.g. in SetUp. Fails the
// test when "DejaVu Sans" is not what Pango then resolves. Linking it also tells the leak
// checker to ignore fontconfig's process-long caches.
void PinFonts();

} // namespace Lumento::Testing
