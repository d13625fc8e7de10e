// SPDX-License-Identifier: MIT
#pragma once
// The texts a stored form will show and the fonts they are shown in, read from its
// layout without building anything: what start-up can prepare (fonts loaded, glyphs
// drawn once) while the display is still connecting.
#include <string>
#include <string_view>
#include <vector>

#include "lumento/platform/graphics/TTextLayout.h"
#include "lumento/platform/rtl/Export.h"

namespace Lumento {

// Each object's Text with its stored Font.Family, Font.Size and Font.Style (else the
// defaults), in the order the objects end. Reading stops quietly at text that is no
// layout: reporting it is the form reader's task.
[[nodiscard]] LUMENTO_EXPORT std::vector<TFormattedText> StoredTexts(std::string_view layout);

} // namespace Lumento
