// SPDX-License-Identifier: MIT
#pragma once
#include <memory>
#include <string>

#include "lumento/platform/rtl/Export.h"
#include "lumento/platform/ui/TControl.h"

namespace Lumento {

// A control whose look is a style object: a tree of controls inserted as its first child.
// The style is applied at the latest just before the first paint, and again after
// StyleLookup changes or the control moves to another form.
class LUMENTO_EXPORT TStyledControl : public TControl {
public:
    explicit TStyledControl(TComponent* owner);
    ~TStyledControl() override;

    [[nodiscard]] const std::string& StyleLookup() const { return FStyleLookup; }
    void SetStyleLookup(const std::string& lookup);
    // The class name without its leading T, then "style": "Web2Buttonstyle".
    [[nodiscard]] virtual std::string DefaultStyleLookupName() const;

    // Applies the style now if it is due.
    void ApplyStyleLookup();
    void NeedStyleLookup();
    // The applied style object, or nullptr.
    [[nodiscard]] TControl* ResourceLink() const { return FResourceLink; }

    // Runs after each style application, after the style-applied hook.
    TNotifyEvent OnApplyStyleLookup;

protected:
    // The part of the style object whose StyleName is `name` (searching the whole
    // style tree), or nullptr. With clone false nothing is copied.
    [[nodiscard]] TControl* FindStyleResource(const std::string& name, bool clone = false);
    // The style-applied hook: runs after the new style object has been inserted.
    virtual void ApplyStyle() { }
    // Runs just before the applied style object is removed and freed: drop every pointer into it here.
    virtual void FreeStyle() { }
    // The default-style hook: the style object to use when the style book has none.
    [[nodiscard]] virtual std::unique_ptr<TControl> GetDefaultStyleObject();

    void BeforePaint() override;
    void ChangedRoot() override;

private:
    // Frees the old style object (after FreeStyle) and inserts the new one; false when
    // there is none.
    bool ReplaceStyleObject();

    std::string FStyleLookup;
    TControl* FResourceLink = nullptr; // a child of this control, freed by ApplyStyleLookup or with it
    bool FNeedStyleLookup = true;
    bool FApplyingStyle = false;
};

} // namespace Lumento
