// SPDX-License-Identifier: MIT
#pragma once
#include <memory>

// The reference the tools' faces are checked against: a real button on an offscreen
// form, driven by the pointer.
#include "tools/common/TFaceSet.h"
#include "tools/common/TFaceStyle.h"

namespace Lumento {

class TControl;
class TForm;
class TOffscreenWindow;
class TWeb2Button;

// An offscreen form of one button's size over a fully transparent background. A button
// placed on it at the origin shows there exactly what it shows on screen (its face as
// copied to its image, its caption on top), so the form's picture is the button's look
// with straight, not premultiplied, transparency once saved as PNG.
class TFaceStage {
public:
    // A form of that size in units, at a display scale.
    TFaceStage(int width, int height, float scale = 1);
    ~TFaceStage();
    TFaceStage(const TFaceStage&) = delete;
    TFaceStage& operator=(const TFaceStage&) = delete;

    [[nodiscard]] TForm& Form() const { return *FForm; }

    // A TWeb2Button or TWeb2TabButton of the style at the origin, owned by the stage,
    // built as a stored form builds one: its properties set while it is loading, then
    // its faces painted once by the after-loading hook.
    TWeb2Button& AddGlossyButton(const TFaceStyle& style);

    // The stage's picture with the control (on this stage) at rest, with the pointer
    // over its centre, and pressed there with the left button; the pointer is released
    // and taken off the form afterwards.
    [[nodiscard]] TFaceSet Capture(TControl& control);

private:
    [[nodiscard]] std::unique_ptr<TBitmap> Snapshot();

    std::unique_ptr<TForm> FForm;
    std::unique_ptr<TOffscreenWindow> FWindow;
};

// The faces of the style's button as a form shows it under the pointer, caption
// included when set.
[[nodiscard]] TFaceSet StagedFaces(const TFaceStyle& style, float scale = 1);

} // namespace Lumento
