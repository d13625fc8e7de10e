// SPDX-License-Identifier: MIT
#pragma once
#include <string>
#include <string_view>

#include "lumento/platform/ui/TForm.h"

namespace Lumento {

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
};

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
