// SPDX-License-Identifier: MIT
#pragma once
// A window without a display: shows a form into its back buffer and feeds it input
// through the same dispatch operations a real window uses. Tests, golden images and
// snapshots run on it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "lumento/platform/graphics/GraphicsTypes.h"
#include "lumento/platform/rtl/Export.h"
#include "lumento/platform/ui/TForm.h"
#include "lumento/platform/ui/TFormWindow.h"

namespace Lumento {

class TAccessibleForm;
class TBitmap;

class LUMENTO_EXPORT TOffscreenWindow final : public TFormWindow {
public:
    // Attaches itself to the form until destroyed (or until the form is).
    explicit TOffscreenWindow(TForm& form);
    ~TOffscreenWindow() override;
    TOffscreenWindow(const TOffscreenWindow&) = delete;
    TOffscreenWindow& operator=(const TOffscreenWindow&) = delete;

    // nullptr once the form has been destroyed.
    [[nodiscard]] TForm* Form() const { return FForm; }
    // Shows the form and paints it.
    void Show();

    // Input, in form coordinates. With AutoPaint on (the default) each call ends like a
    // turn of a message loop: whatever became dirty is painted.
    void MoveTo(float x, float y, TShiftState shift = {});
    void Press(float x, float y, TMouseButton button = TMouseButton::mbLeft, TShiftState shift = {});
    void Release(float x, float y, TMouseButton button = TMouseButton::mbLeft, TShiftState shift = {});
    // Moves there, presses and releases.
    void Click(float x, float y, TMouseButton button = TMouseButton::mbLeft, TShiftState shift = {});
    void LeaveWindow();
    void Key(std::uint16_t key, char32_t keyChar = 0, TShiftState shift = {});
    // The window's client area was resized by the user.
    void ResizeClient(int width, int height);
    // Asks the form to close, as the window's close button does.
    void RequestClose();

    [[nodiscard]] bool AutoPaint() const { return FAutoPaint; }
    void SetAutoPaint(bool value) { FAutoPaint = value; }
    // Paints the dirty region now; returns the rectangles painted.
    std::vector<TRect> PaintPending();
    // The painted pixels (the form's back buffer), brought up to date first.
    [[nodiscard]] TBitmap& Pixels();
    // The stored pixel value at (x, y), brought up to date first; 0 outside.
    [[nodiscard]] TAlphaColor Pixel(int x, int y);
    // Writes the pixels as PNG; raises EFCreateError when it cannot.
    void SaveToFile(const std::string& fileName);
    // Publishes the form on the accessibility bus, when one runs, until the window goes
    // (the screen origin is 0, 0); each turn then announces what changed. The caller
    // serves the bus (TAccessibility::ServeFor). False when no bus runs.
    bool PublishAccessible();

    // What the form told its window.
    [[nodiscard]] const std::string& Caption() const { return FCaption; }
    [[nodiscard]] int ClientWidth() const { return FClientWidth; }
    [[nodiscard]] int ClientHeight() const { return FClientHeight; }
    [[nodiscard]] TCursor Cursor() const { return FCursor; }
    [[nodiscard]] bool IsClosed() const { return FClosed; }
    [[nodiscard]] bool PaintPendingFlag() const { return FPaintPending; }
    // Rectangles painted by the latest paint.
    [[nodiscard]] const std::vector<TRect>& LastPainted() const { return FLastPainted; }

    // TFormWindow
    void Invalidate() override { FPaintPending = true; }
    void SetCaption(const std::string& caption) override { FCaption = caption; }
    void SetClientSize(int width, int height) override;
    void SetCursor(TCursor cursor) override { FCursor = cursor; }
    void Close() override { FClosed = true; }
    void FormDestroying() override;

private:
    void EndTurn();
    [[nodiscard]] TForm& LiveForm() const;

    TForm* FForm;
    std::string FCaption;
    int FClientWidth = 0;
    int FClientHeight = 0;
    TCursor FCursor = crDefault;
    bool FClosed = false;
    bool FPaintPending = true;
    bool FAutoPaint = true;
    std::vector<TRect> FLastPainted;
    std::unique_ptr<TAccessibleForm> FAccessible;
};

} // namespace Lumento
