// SPDX-License-Identifier: MIT
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "lumento/platform/graphics/GraphicsTypes.h"
#include "lumento/platform/ui/TForm.h"

namespace Lumento {

// What the viewer draws behind a form whose own code would have given it its
// background: mid grey, on which both light and dark captions stay readable.
inline constexpr TAlphaColor NeutralBackdrop = 0xFF808080;

// The form a stored form is read into for viewing. The program that wrote the file had
// its own form class (TForm2) with the handlers its events name; the viewer has neither,
// so this class stands in for that class and binds each named handler to IgnoreEvent:
// the program's code is not here to run.
class TViewedForm : public TForm {
public:
    explicit TViewedForm(TComponent* owner)
        : TForm(owner)
    {
    }
    void IgnoreEvent(TObject* sender);

    // The fill every viewed form takes once loaded (--fill); without one, a form keeps
    // its own fill unless NeedsBackdrop, when it takes NeutralBackdrop.
    static void ChooseFill(std::optional<TAlphaColor> fill) { FChosenFill = fill; }

protected:
    void Loaded() override;

private:
    static inline std::optional<TAlphaColor> FChosenFill;
};

// Whether the form's background probably comes from code that a stored form does not
// carry: it names a start-up handler (OnCreate) that the viewer does not run, or a
// rectangle is filled with a picture that the file does not hold.
[[nodiscard]] bool NeedsBackdrop(const TForm& form);

// Registers the platform's and the Lumento controls' classes and, when the layout's
// root class is none of them, that class name as a TViewedForm with every handler its
// events name. Text that cannot be scanned is left for the reader to report.
void RegisterClassesToView(std::string_view layoutText);

// Reads a stored-form file into a new TViewedForm: after-loading hooks and OnCreate
// have run. Raises EFOpenError for a file that cannot be read and EParserError (line,
// column, file name) for one that is not a well-formed stored form.
[[nodiscard]] std::unique_ptr<TViewedForm> ReadFormToView(const std::string& fileName);

// The file's text, for the reader; raises EFOpenError.
[[nodiscard]] std::string ReadLayoutText(const std::string& fileName);

} // namespace Lumento
