// SPDX-License-Identifier: MIT
#include "lumento/platform/layout/PlatformClasses.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "lumento/platform/ui/TControl.h"
#include "lumento/platform/ui/TForm.h"
#include "lumento/platform/ui/TImage.h"
#include "lumento/platform/ui/TLayout.h"
#include "lumento/platform/ui/TRectangle.h"
#include "lumento/platform/ui/TSpeedButton.h"
#include "lumento/platform/ui/TStyledControl.h"
#include "lumento/platform/ui/TText.h"
#include "lumento/platform/ui/TTextControl.h"

namespace Lumento {
namespace {

// One table serves both directions of TCursorCodec, so a name that Read accepts is also the name
// Write has for that value. It is built on the first call and lives until the program ends;
// callers get a reference to it, not a copy.
const std::vector<TNamedInteger>& CursorNames()
{
    static const std::vector<TNamedInteger> names { { "crDefault", crDefault }, { "crNone", crNone },
        { "crArrow", crArrow }, { "crCross", crCross }, { "crIBeam", crIBeam }, { "crSizeNESW", crSizeNESW },
        { "crSizeNS", crSizeNS }, { "crSizeNWSE", crSizeNWSE }, { "crSizeWE", crSizeWE },
        { "crUpArrow", crUpArrow }, { "crHourGlass", crHourGlass }, { "crNo", crNo },
        { "crHandPoint", crHandPoint }, { "crSizeAll", crSizeAll } };
    return names;
}

// The form-factor record of a stored form selects nothing here; its devices are checked
// by name and dropped.
enum class TDeviceKind { dkDesktop, dkiPhone, dkiPad };

// Sizes and places beyond these are no layout's: refusing them keeps later bitmap and
// text work within reason.
constexpr double MaxExtent = 32767;
// Places may lie on either side of the origin, so this bounds Position.X and Position.Y both ways,
// from -1000000 to 1000000, while MaxExtent is used with 0 as the lower end. Both limits are whole
// numbers below 2^24, so a float property holds them exactly.
constexpr double MaxOffset = 1e6;

// Only names are passed, no values, so a name's place in its list is all that ties it to an
// enumerator: each list has to follow the declaration of its enum. TDeviceKind above shows it:
// dkiPhone is second there and second in its list. An enumerator inserted in the middle of an enum
// needs its name inserted at the same place here.
void RegisterEnums()
{
    RegisterEnumNames<TAlignLayout>("TAlignLayout",
        { "alNone", "alTop", "alLeft", "alRight", "alBottom", "alMostTop", "alMostBottom", "alMostLeft",
            "alMostRight", "alClient", "alContents", "alCenter", "alVertCenter", "alHorzCenter",
            "alHorizontal", "alVertical", "alScale", "alFit", "alFitLeft", "alFitRight" });
    RegisterEnumNames<TBrushKind>(
        "TBrushKind", { "bkNone", "bkSolid", "bkGradient", "bkBitmap", "bkResource" });
    RegisterEnumNames<TSide>("TSide", { "sdTop", "sdLeft", "sdBottom", "sdRight" });
    RegisterEnumNames<TCorner>("TCorner", { "crTopLeft", "crTopRight", "crBottomLeft", "crBottomRight" });
    RegisterEnumNames<TCornerType>("TCornerType", { "ctRound", "ctBevel", "ctInnerRound", "ctInnerLine" });
    RegisterEnumNames<TWrapMode>("TWrapMode", { "wmTile", "wmTileOriginal", "wmTileStretch" });
    RegisterEnumNames<TTextAlign>("TTextAlign", { "taCenter", "taLeading", "taTrailing" });
    // The style names come from the FontStyleNames table instead of being spelled again here. Its
    // indices 0 to 3 must follow the order of TFontStyle.
    RegisterEnumNames<TFontStyle>(
        "TFontStyle", { FontStyleNames[0], FontStyleNames[1], FontStyleNames[2], FontStyleNames[3] });
    RegisterEnumNames<TStyledSetting>(
        "TStyledSetting", { "ssFamily", "ssSize", "ssStyle", "ssFontColor", "ssOther" });
    RegisterEnumNames<TImageWrapMode>(
        "TImageWrapMode", { "iwOriginal", "iwFit", "iwStretch", "iwTile", "iwCenter", "iwPlace" });
    RegisterEnumNames<TCanvasQuality>(
        "TCanvasQuality", { "ccSystemDefault", "ccHighPerformance", "ccHighQuality" });
    // Needed for the set that RegisterForm accepts as FormFactor.Devices; no control has a
    // property of this type.
    RegisterEnumNames<TDeviceKind>("TDeviceKind", { "dkDesktop", "dkiPhone", "dkiPad" });
}

// Orders a class's published properties the platform's way: `first`, then the others by
// name (a nested name by its prefix, keeping the declared order within; StyledSettings
// right before Height), TabOrder, and
// the events last.
template<typename C>
void StoreInOrder(
    TClassBuilder<C>& builder, const std::string& className, std::vector<std::string> first = {})
{
    // className must already be registered, and with all its properties, when this runs: the
    // result of FindClass is dereferenced at once, and a property added afterwards is not in the
    // list sorted here.
    const TClassRegistry& registry = builder.Registry();
    // Copies of the names, so that the sorting and the Publish calls below do not work on the
    // registry's own list.
    std::vector<std::string> names;
    for (const TPropertyInfo* property : registry.PublishedProperties(*registry.FindClass(className)))
        names.push_back(property->Name);
    // The group a name falls in, compared before anything else. Being in `first` wins over the
    // other tests, so even TabOrder or an event could be put in front.
    auto rank = [&](const std::string& name) {
        if (std::find(first.begin(), first.end(), name) != first.end())
            return 0;
        if (name == "TabOrder")
            return 2;
        // An event is "On" followed by a capital: OnClick is one, while a name like Online would
        // stay among the ordinary properties. The length test guards name[2], and the cast is
        // there because isupper is undefined for a negative char.
        if (name.size() > 2 && name.starts_with("On") && std::isupper(static_cast<unsigned char>(name[2])))
            return 3;
        return 1;
    };
    // StyledSettings belongs with the font settings: it comes last among them, before Height.
    auto key = [](const std::string& name) {
        // The number breaks the tie with the real Height: StyledSettings gives {Height, 0} and
        // Height gives {Height, 1}, so the first sorts just before the second and after every name
        // below Height. Font.Size gives {Font, 1}; a name without a dot is kept whole, as find
        // returns npos and substr then takes everything.
        return name == "StyledSettings" ? std::pair<std::string, int>("Height", 0)
                                        : std::pair<std::string, int>(name.substr(0, name.find('.')), 1);
    };
    // The sort has to be stable: Font.Family, Font.Size and Font.Style all have the key {Font, 1},
    // compare as equal, and keep their declared order only for that reason. FontColor follows
    // them, as Font is a prefix of it.
    std::stable_sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
        if (rank(a) != rank(b))
            return rank(a) < rank(b);
        // Names in `first` go by their place in that list, not by the alphabet.
        if (rank(a) == 0)
            return std::find(first.begin(), first.end(), a) < std::find(first.begin(), first.end(), b);
        return key(a) < key(b);
    });
    // The order of these calls is the whole result; nothing else is returned or kept.
    for (const std::string& name : names)
        builder.Publish(name);
}

// The font of a text class as Font.Family, Font.Size and Font.Style.
template<typename C> void FontProperties(TClassBuilder<C>& builder)
{
    // The accessors go through Font(), since these settings belong to the font object and not to
    // the control. Range applies to the property just before it, here Font.Size; its lower end of
    // 0 is a size for which TTextLayout::Measure gives an empty box. The order of the three
    // declarations matters, because StoreInOrder keeps it.
    builder
        .template Property<std::string>(
            "Font.Family", [](C& c) { return c.Font().Family(); },
            [](C& c, const std::string& family) { c.Font().SetFamily(family); },
            std::string(DefaultFontFamily))
        .template Property<float>(
            "Font.Size", [](C& c) { return c.Font().Size(); },
            [](C& c, float size) { c.Font().SetSize(size); }, DefaultFontSize)
        .Range(0, 1000)
        .template Property<TFontStyles>(
            "Font.Style", [](C& c) { return c.Font().Style(); },
            [](C& c, TFontStyles style) { c.Font().SetStyle(style); }, TFontStyles {});
}

// Goes from base to derived, each class naming its parent by string: TComponent, TControl,
// TStyledControl, TTextControl, TSpeedButton.
void RegisterControls(TClassRegistry& registry)
{
    registry.Register<TComponent>("TComponent", "").Abstract();

    // There is no StoreInOrder call for TControl, so the order is kept by hand: by name from Align
    // to Width, then TabOrder, then the events. A new property has to be put in its place. Cursor
    // needs a codec of its own because its values are integers with names, not a registered enum.
    registry.Register<TControl>("TControl", "TComponent")
        .Abstract()
        .Property<TAlignLayout>("Align", &TControl::Align, &TControl::SetAlign, TAlignLayout::alNone)
        .Property<bool>("CanFocus", &TControl::CanFocus, &TControl::SetCanFocus, false)
        .Property<bool>("ClipChildren", &TControl::ClipChildren, &TControl::SetClipChildren, false)
        .Property<TCursor, TCursorCodec>("Cursor", &TControl::Cursor, &TControl::SetCursor, crDefault)
        .Property<bool>("Enabled", &TControl::Enabled, &TControl::SetEnabled, true)
        .Property<float>("Height", &TControl::Height, &TControl::SetHeight)
        .Range(0, MaxExtent)
        .Property<bool>("HitTest", &TControl::HitTest, &TControl::SetHitTest, true)
        .Bounds("Margins", [](TControl& c) -> TBounds& { return c.Margins(); })
        .Property<float>("Opacity", &TControl::Opacity, &TControl::SetOpacity, 1.0f)
        .Range(0, 1)
        .Bounds("Padding", [](TControl& c) -> TBounds& { return c.Padding(); })
        .Property<float>(
            "Position.X", [](TControl& c) { return c.Position().X(); },
            [](TControl& c, float x) { c.Position().SetX(x); }, 0.0f)
        .Range(-MaxOffset, MaxOffset)
        .Property<float>(
            "Position.Y", [](TControl& c) { return c.Position().Y(); },
            [](TControl& c, float y) { c.Position().SetY(y); }, 0.0f)
        .Range(-MaxOffset, MaxOffset)
        .Property<std::string>("StyleName", &TControl::StyleName, &TControl::SetStyleName, std::string())
        .Property<bool>("Visible", &TControl::Visible, &TControl::SetVisible, true)
        .Property<float>("Width", &TControl::Width, &TControl::SetWidth)
        .Range(0, MaxExtent)
        .Property<int>("TabOrder", &TControl::TabOrder, &TControl::SetTabOrder, -1)
        .Event("OnClick", &TControl::OnClick)
        .Event("OnKeyDown", &TControl::OnKeyDown)
        .Event("OnMouseDown", &TControl::OnMouseDown)
        .Event("OnMouseEnter", &TControl::OnMouseEnter)
        .Event("OnMouseLeave", &TControl::OnMouseLeave)
        .Event("OnMouseMove", &TControl::OnMouseMove)
        .Event("OnMouseUp", &TControl::OnMouseUp)
        .Event("OnPaint", &TControl::OnPaint)
        .Event("OnResize", &TControl::OnResize);

    auto styled = registry.Register<TStyledControl>("TStyledControl", "TControl");
    styled.Abstract()
        .Property<std::string>(
            "StyleLookup", &TStyledControl::StyleLookup, &TStyledControl::SetStyleLookup, std::string())
        .Event("OnApplyStyleLookup", &TStyledControl::OnApplyStyleLookup);
    // Comes after the last property of the class, as StoreInOrder sorts only what is registered by
    // then.
    StoreInOrder(styled, "TStyledControl");

    auto text = registry.Register<TTextControl>("TTextControl", "TStyledControl");
    text.Abstract();
    FontProperties(text);
    text.Colour("FontColor", &TTextControl::FontColor, &TTextControl::SetFontColor, TAlphaColors::Black)
        .Property<TStyledSettings>("StyledSettings", &TTextControl::StyledSettings,
            &TTextControl::SetStyledSettings, DefaultStyledSettings)
        .Property<std::string>("Text", &TTextControl::Text, &TTextControl::SetText, std::string())
        .Property<TTextAlign>(
            "TextAlign", &TTextControl::TextAlign, &TTextControl::SetTextAlign, TTextAlign::taCenter)
        .Property<TTextAlign>("VertTextAlign", &TTextControl::VertTextAlign, &TTextControl::SetVertTextAlign,
            TTextAlign::taCenter)
        .Property<bool>("WordWrap", &TTextControl::WordWrap, &TTextControl::SetWordWrap, false);
    StoreInOrder(text, "TTextControl");

    auto speed = registry.Register<TSpeedButton>("TSpeedButton", "TTextControl");
    speed.Property<bool>("StaysPressed", &TSpeedButton::StaysPressed, &TSpeedButton::SetStaysPressed, false)
        .Property<std::string>(
            "GroupName", &TSpeedButton::GroupName, &TSpeedButton::SetGroupName, std::string())
        .Property<bool>("IsPressed", &TSpeedButton::IsPressed, &TSpeedButton::SetIsPressed, false)
        .Property<int>("ModalResult", &TSpeedButton::ModalResult, &TSpeedButton::SetModalResult, 0);
    // Without the exception GroupName, IsPressed and ModalResult would all come before
    // StaysPressed by name.
    StoreInOrder(speed, "TSpeedButton", { "StaysPressed" });
}

// These classes all name TControl as their parent, so RegisterControls has to run first.
void RegisterShapes(TClassRegistry& registry)
{
    auto layout = registry.Register<TLayout>("TLayout", "TControl");
    // TLayout registers no property of its own, so only inherited ones can be put in order here.
    StoreInOrder(layout, "TLayout");

    auto image = registry.Register<TImage>("TImage", "TControl");
    image.Property<TImageWrapMode>(
        "WrapMode", &TImage::WrapMode, &TImage::SetWrapMode, TImageWrapMode::iwFit);
    StoreInOrder(image, "TImage");

    auto text = registry.Register<TText>("TText", "TControl");
    // Defaults belong to the class: WordWrap is true here but false for TTextControl, so the two
    // must not be merged.
    text.Property<bool>("AutoSize", &TText::AutoSize, &TText::SetAutoSize, false)
        .Colour("Color", &TText::Color, &TText::SetColor, TAlphaColors::Black)
        .Property<TTextAlign>(
            "HorzTextAlign", &TText::HorzTextAlign, &TText::SetHorzTextAlign, TTextAlign::taCenter)
        .Property<std::string>("Text", &TText::Text, &TText::SetText, std::string())
        .Property<TTextAlign>(
            "VertTextAlign", &TText::VertTextAlign, &TText::SetVertTextAlign, TTextAlign::taCenter)
        .Property<bool>("WordWrap", &TText::WordWrap, &TText::SetWordWrap, true);
    FontProperties(text);
    StoreInOrder(text, "TText");

    // Sorting looks only at the part before the dot, so a further Fill or Stroke property is
    // stored where it is declared among its siblings, not by its full name.
    auto rectangle = registry.Register<TRectangle>("TRectangle", "TControl");
    rectangle
        .Colour(
            "Fill.Color", [](TRectangle& r) { return r.Fill().Color(); },
            [](TRectangle& r, TAlphaColor colour) { r.Fill().SetColor(colour); }, TAlphaColors::White)
        .Property<TBrushKind>(
            "Fill.Kind", [](TRectangle& r) { return r.Fill().Kind(); },
            [](TRectangle& r, TBrushKind kind) { r.Fill().SetKind(kind); }, TBrushKind::bkSolid)
        .Colour(
            "Stroke.Color", [](TRectangle& r) { return r.Stroke().Color(); },
            [](TRectangle& r, TAlphaColor colour) { r.Stroke().SetColor(colour); }, TAlphaColors::Black)
        .Property<TBrushKind>(
            "Stroke.Kind", [](TRectangle& r) { return r.Stroke().Kind(); },
            [](TRectangle& r, TBrushKind kind) { r.Stroke().SetKind(kind); }, TBrushKind::bkSolid)
        .Property<float>(
            "Stroke.Thickness", [](TRectangle& r) { return r.Stroke().Thickness(); },
            [](TRectangle& r, float thickness) { r.Stroke().SetThickness(thickness); }, 1.0f)
        .Range(0, MaxExtent)
        .Property<float>("XRadius", &TRectangle::XRadius, &TRectangle::SetXRadius, 0.0f)
        .Range(0, MaxExtent)
        .Property<float>("YRadius", &TRectangle::YRadius, &TRectangle::SetYRadius, 0.0f)
        .Range(0, MaxExtent);
    StoreInOrder(rectangle, "TRectangle");
}

// Accept entries name a type but have no getter or setter: such a value has a known name and type,
// yet nothing on the form receives it. Properties stay in the order declared here, as StoreInOrder
// is not called.
void RegisterForm(TClassRegistry& registry)
{
    // A form stores its client size, not the control geometry it inherits.
    registry.Register<TForm>("TForm", "TComponent")
        .Accept<int>("Left")
        .Accept<int>("Top")
        .Property<std::string>("Caption", &TForm::Caption, &TForm::SetCaption, std::string())
        .Property<int>("ClientHeight", &TForm::ClientHeight, &TForm::SetClientHeight)
        .Range(0, MaxExtent)
        .Property<int>("ClientWidth", &TForm::ClientWidth, &TForm::SetClientWidth)
        .Range(0, MaxExtent)
        .Colour("Fill.Color", &TForm::Fill, &TForm::SetFill, 0xFFF0F0F0)
        .Property<TCanvasQuality>(
            "Quality", &TForm::Quality, &TForm::SetQuality, TCanvasQuality::ccSystemDefault)
        .Accept<int>("FormFactor.Width")
        .Accept<int>("FormFactor.Height")
        .Accept<TSet<TDeviceKind>>("FormFactor.Devices")
        .Event("OnClose", &TForm::OnClose)
        .Event("OnCreate", &TForm::OnCreate)
        .Accept<bool>("DesignerMobile")
        .Accept<int>("DesignerWidth")
        .Accept<int>("DesignerHeight")
        .Accept<std::string>("DesignerDeviceName")
        .Accept<int>("DesignerOrientation")
        .Accept<std::string>("DesignerOSVersion");
}

} // namespace

std::int16_t TCursorCodec::Read(const TStoredValue& value)
{
    // The limits passed are those of std::int16_t, so a number within them survives the cast
    // unchanged.
    return static_cast<std::int16_t>(ReadNamedInteger(CursorNames(), value, INT16_MIN, INT16_MAX));
}

TStoredValue TCursorCodec::Write(std::int16_t value)
{
    return WriteNamedInteger(CursorNames(), value);
}

// The order matters: TComponent and TControl, registered by RegisterControls, are the parents
// named in the two calls after it. RegisterEnums takes no registry, so the enum names are not tied
// to the one passed in.
void RegisterPlatformClasses(TClassRegistry& registry)
{
    RegisterEnums();
    RegisterControls(registry);
    RegisterShapes(registry);
    RegisterForm(registry);
}

} // namespace Lumento
