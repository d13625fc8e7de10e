// SPDX-License-Identifier: MIT
#pragma once
#include <functional>

#include "lumento/platform/graphics/GraphicsTypes.h"
#include "lumento/platform/rtl/Export.h"
#include "lumento/platform/rtl/TObject.h"

namespace Lumento {

// Four margins with a default rectangle. OnChange fires when a value really changes.
class LUMENTO_EXPORT TBounds : public TObject {
public:
    explicit TBounds(const TRectF& defaultValue = {});

    [[nodiscard]] float Left() const { return FRect.Left; }
    [[nodiscard]] float Top() const { return FRect.Top; }
    [[nodiscard]] float Right() const { return FRect.Right; }
    [[nodiscard]] float Bottom() const { return FRect.Bottom; }
    void SetLeft(float value);
    void SetTop(float value);
    void SetRight(float value);
    void SetBottom(float value);

    [[nodiscard]] const TRectF& Rect() const { return FRect; }
    [[nodiscard]] const TRectF& DefaultValue() const { return FDefault; }
    // Copies the four values, firing OnChange once if any differed; nullptr resets to the default.
    void Assign(const TBounds* source);
    void SetRect(const TRectF& rect); // OnChange once if any side differed

    std::function<void(TObject* sender)> OnChange;

private:
    TRectF FRect;
    TRectF FDefault;
};

// A control's position relative to its parent.
class LUMENTO_EXPORT TPosition : public TObject {
public:
    [[nodiscard]] float X() const { return FPoint.X; }
    [[nodiscard]] float Y() const { return FPoint.Y; }
    [[nodiscard]] TPointF Point() const { return FPoint; }
    void SetX(float x) { SetPoint({ x, FPoint.Y }); }
    void SetY(float y) { SetPoint({ FPoint.X, y }); }
    void SetPoint(TPointF point);

    std::function<void(TObject* sender)> OnChange;

private:
    TPointF FPoint;
};

} // namespace Lumento
