// SPDX-License-Identifier: MIT
#include "lumento/platform/ui/TStyledControl.h"

#include "lumento/platform/rtl/Exception.h"
#include "lumento/platform/rtl/TScopedFlag.h"
#include "lumento/platform/ui/CaseInsensitive.h"
#include "lumento/platform/ui/TStyleBook.h"

namespace Lumento {
namespace {

// Exchanges a control's style object lazily: a new lookup name or a new form only marks the style
// as due, and BeforePaint or a direct ApplyStyleLookup call does the work. That builds the new
// tree, frees the old one, inserts the new one as first child and then runs the hooks. The two
// recursive helpers walk a style tree, to switch off its hit testing and to find a part by name.
void SwitchOffHitTest(TControl& control)
{
    control.SetHitTest(false);
    for (int i = 0; i < control.ChildrenCount(); ++i)
        SwitchOffHitTest(*control.Children(i));
}

// Tests the control itself, then each child's subtree in order, so the first match wins when names
// repeat.
TControl* FindByStyleName(TControl& control, const std::string& name)
{
    if (SameText(control.StyleName(), name))
        return &control;
    for (int i = 0; i < control.ChildrenCount(); ++i) {
        if (TControl* found = FindByStyleName(*control.Children(i), name))
            return found;
    }
    return nullptr;
}

} // namespace

TStyledControl::TStyledControl(TComponent* owner)
    : TControl(owner)
{
}

TStyledControl::~TStyledControl() = default;

void TStyledControl::SetStyleLookup(const std::string& lookup)
{
    if (lookup == FStyleLookup)
        return;
    FStyleLookup = lookup;
    NeedStyleLookup();
}

std::string TStyledControl::DefaultStyleLookupName() const
{
    std::string name = ClassName();
    if (!name.empty() && name.front() == 'T')
        name.erase(0, 1);
    return name + "style";
}

void TStyledControl::NeedStyleLookup()
{
    FNeedStyleLookup = true;
    InvalidateArea();
}

void TStyledControl::ApplyStyleLookup()
{
    if (!FNeedStyleLookup || FApplyingStyle)
        return;
    // Cleared before the work, so a NeedStyleLookup call made by a hook stays in force for the
    // next application. It also stays cleared when no style is found, which avoids a new search at
    // each paint.
    FNeedStyleLookup = false;
    if (!ReplaceStyleObject())
        return;
    // The hooks may free this control: nothing of it is touched after them.
    const TComponentGuard self(this);
    ApplyStyle();
    if (self && OnApplyStyleLookup)
        OnApplyStyleLookup(this);
}

bool TStyledControl::ReplaceStyleObject()
{
    // Covers the exchange only: a nested ApplyStyleLookup returns at once, while the hooks run
    // after this scope has ended.
    const TScopedFlag applying(FApplyingStyle);

    const std::string name = FStyleLookup.empty() ? DefaultStyleLookupName() : FStyleLookup;
    std::unique_ptr<TControl> style = TStyleBook::Global().Build(name);
    if (!style)
        style = GetDefaultStyleObject();

    if (FResourceLink != nullptr) {
        FreeStyle();
        // Deleted at the closing brace, when FResourceLink is already null, so code running during
        // the deletion cannot reach the old tree through it.
        std::unique_ptr<TControl> old(FResourceLink);
        FResourceLink = nullptr;
    }
    if (!style)
        return false;

    // The hooks run once this bracket has laid the new style object out.
    const TControlUpdate update(*this);
    SwitchOffHitTest(*style);
    if (style->Align() == TAlignLayout::alNone)
        style->SetAlign(TAlignLayout::alContents);
    TControl* link = style.get();
    InsertChildFirst(link);
    style.release(); // now a child: freed with this control or by the next application
    FResourceLink = link;
    return true;
}

TControl* TStyledControl::FindStyleResource(const std::string& name, bool clone)
{
    // Checked first, so asking for a clone raises even when no style is applied.
    if (clone)
        throw EInvalidOperation(
            "Style part \"" + name + "\" cannot be cloned: style parts are used in place");
    if (FResourceLink == nullptr || name.empty())
        return nullptr;
    return FindByStyleName(*FResourceLink, name);
}

std::unique_ptr<TControl> TStyledControl::GetDefaultStyleObject()
{
    return nullptr;
}

void TStyledControl::BeforePaint()
{
    ApplyStyleLookup();
}

void TStyledControl::ChangedRoot()
{
    if (FResourceLink != nullptr)
        NeedStyleLookup();
}

} // namespace Lumento
