// SPDX-License-Identifier: MIT
#include "Web2ButtonClasses.h"

#include <string>
#include <vector>

#include "TWeb2BaseButton.h"
#include "TWeb2Button.h"
#include "TWeb2TabButton.h"

#include "lumento/platform/layout/PlatformClasses.h"
#include "lumento/platform/layout/TClassRegistry.h"

namespace Lumento {

namespace {

// The push button's published names after TextMargin, in the order a stored form lists
// them. Default and Cancel are this family's own; names the platform does not publish
// are left out.
constexpr const char* PushButtonOrder[] = { "StaysPressed", "Action", "Align", "Anchors", "AutoTranslate",
    "Cancel", "CanFocus", "CanParentFocus", "ClipChildren", "ClipParent", "Cursor", "Default",
    "DesignVisible", "DisableFocusEffect", "DragMode", "EnableDragHighlight", "Enabled", "Font",
    "StyledSettings", "Height", "HelpContext", "HelpKeyword", "HelpType", "HitTest", "IsPressed", "Locked",
    "Padding", "ModalResult", "Opacity", "Margins", "PopupMenu", "Position", "RepeatClick", "RotationAngle",
    "RotationCenter", "Scale", "StyleLookup", "TabOrder", "Text", "Trimming", "TextAlign",
    "TouchTargetExpansion", "Visible", "Width", "WordWrap", "OnApplyStyleLookup", "OnDragEnter",
    "OnDragLeave", "OnDragOver", "OnDragDrop", "OnDragEnd", "OnKeyDown", "OnKeyUp", "OnCanFocus", "OnClick",
    "OnDblClick", "OnEnter", "OnExit", "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnMouseWheel",
    "OnMouseEnter", "OnMouseLeave", "OnPainting", "OnPaint", "OnResize", "GroupName", "ShowHint" };

void RegisterBaseButton(TClassRegistry& registry)
{
    auto builder = registry.Register<TWeb2BaseButton>("TWeb2BaseButton", "TSpeedButton");
    builder.Bounds("TextMargin", [](TWeb2BaseButton& b) -> TBounds& { return b.TextMargin(); });
    // The inherited names in the parent's order; a nested one (Font.Size) goes with its prefix.
    std::vector<std::string> inherited;
    if (const TClassInfo* parent = registry.FindClass("TSpeedButton"))
        for (const TPropertyInfo* property : registry.PublishedProperties(*parent))
            inherited.push_back(property->Name);
    for (const std::string name : PushButtonOrder) {
        if (name == "Default") {
            builder.Property<bool>("Default", &TWeb2BaseButton::Default, &TWeb2BaseButton::SetDefault, false);
            continue;
        }
        if (name == "Cancel") {
            builder.Property<bool>("Cancel", &TWeb2BaseButton::Cancel, &TWeb2BaseButton::SetCancel, false);
            continue;
        }
        // The declared defaults are what the constructor leaves, so that a write and a
        // read give back every value.
        if (name == "Cursor") {
            builder.Property<TCursor, TCursorCodec>(
                "Cursor", &TControl::Cursor, &TControl::SetCursor, crHandPoint);
            continue;
        }
        for (const std::string& published : inherited)
            if (published == name || published.starts_with(name + "."))
                builder.Publish(published);
    }
}

} // namespace

void RegisterWeb2ButtonClasses(TClassRegistry& registry)
{
    // The base classes and the enumeration names (TSide) come from the platform.
    if (registry.FindClass("TSpeedButton") == nullptr)
        RegisterPlatformClasses(registry);
    RegisterBaseButton(registry);
    registry.Register<TWeb2Button>("TWeb2Button", "TWeb2BaseButton")
        .Colour("Color", &TWeb2Button::Color, &TWeb2Button::SetColor)
        .Property<float>(
            "XRadius", &TWeb2Button::XRadius, &TWeb2Button::SetXRadius, TWeb2Button::DefaultRadius)
        .Property<float>(
            "YRadius", &TWeb2Button::YRadius, &TWeb2Button::SetYRadius, TWeb2Button::DefaultRadius);
    registry.Register<TWeb2TabButton>("TWeb2TabButton", "TWeb2Button")
        .Property<TSide>("TabPosition", &TWeb2TabButton::TabPosition, &TWeb2TabButton::SetTabPosition);
}

} // namespace Lumento
