// SPDX-License-Identifier: MIT
#include "tools/common/TViewedForm.h"

#include <set>

#include "lumento/Lumento.Web2Button.h"
#include "lumento/platform/graphics/TBitmap.h"
#include "lumento/platform/layout/PlatformClasses.h"
#include "lumento/platform/layout/TClassRegistry.h"
#include "lumento/platform/layout/TFormReader.h"
#include "lumento/platform/layout/TLayoutLexer.h"
#include "lumento/platform/rtl/Exception.h"
#include "lumento/platform/rtl/TMemoryStream.h"
#include "lumento/platform/ui/TRectangle.h"

namespace Lumento {

// Reads a stored form whose own class is not known here into a TViewedForm that stands in for it.
// ReadFormToView loads the text, has it scanned for the root class and the handler names,
// registers those, and only then lets TFormReader fill the form. The handlers are all bound to
// this empty method, so their events do nothing. Loaded then settles the background. The class
// registry and the chosen fill are shared by the whole process, so a fill has to be chosen before
// the form is read.
void TViewedForm::IgnoreEvent(TObject* /*sender*/)
{
}

void TViewedForm::Loaded()
{
    TForm::Loaded();
    // A chosen fill wins outright; NeedsBackdrop is not even asked.
    if (FChosenFill)
        SetFill(*FChosenFill);
    else if (NeedsBackdrop(*this))
        SetFill(NeutralBackdrop);
}

bool NeedsBackdrop(const TForm& form)
{
    // The named handler is bound to IgnoreEvent, so a set OnCreate shows that the file names one,
    // not that its code ran.
    if (form.OnCreate)
        return true;
    // Only a picture fill with an empty bitmap counts; a rectangle whose picture is in the file
    // does not call for the backdrop.
    for (int i = 0; i < form.ComponentCount(); ++i) {
        auto* rectangle = dynamic_cast<TRectangle*>(form.Components(i));
        if (rectangle != nullptr && rectangle->Fill().Kind() == TBrushKind::bkBitmap
            && rectangle->Fill().Bitmap().Bitmap().IsEmpty())
            return true;
    }
    return false;
}

namespace {

struct TRootScan {
    std::string ClassName; // empty when the text does not start like a layout
    std::set<std::string> Handlers; // names given to On... properties
};

TRootScan ScanLayout(std::string_view text)
{
    TRootScan scan;
    try {
        TLayoutLexer lexer(text);
        TLayoutTokenInfo token = lexer.Next();
        while (token.Kind == TLayoutToken::ltNewline)
            token = lexer.Next();
        if (token.Kind != TLayoutToken::ltIdentifier || token.Text != "object")
            return scan;
        // object [Name :] Class
        TLayoutTokenInfo first = lexer.Next();
        // Reading one token ahead tells the two forms apart: in "object Form2: TForm2" the colon
        // follows Form2, so the class is the token after it; in "object TForm2" the first name is
        // the class.
        TLayoutTokenInfo next = lexer.Next();
        if (next.Kind == TLayoutToken::ltColon)
            first = lexer.Next();
        if (first.Kind != TLayoutToken::ltIdentifier)
            return scan;
        scan.ClassName = first.Text;
        // Every "OnSomething = Handler"; the reader checks where they stand.
        TLayoutTokenInfo previous;
        TLayoutTokenInfo current = lexer.Next();
        while (current.Kind != TLayoutToken::ltEnd) {
            // For "OnClick = Button1Click", previous is OnClick and current the equals sign, so
            // the next token is the handler's name.
            if (current.Kind == TLayoutToken::ltEquals && previous.Kind == TLayoutToken::ltIdentifier
                && previous.Text.starts_with("On")) {
                const TLayoutTokenInfo value = lexer.Next();
                if (value.Kind == TLayoutToken::ltIdentifier)
                    scan.Handlers.insert(value.Text);
                // The value has already been taken from the lexer, so it becomes the previous
                // token and the usual step below is skipped.
                previous = value;
                current = lexer.Next();
                continue;
            }
            previous = current;
            current = lexer.Next();
        }
    } catch (const EParserError&) {
        // The reader reports it, with the file's name.
    }
    // After a lexer error this still holds whatever was found before it.
    return scan;
}

} // namespace

void RegisterClassesToView(std::string_view layoutText)
{
    RegisterPlatformClasses();
    RegisterWeb2ButtonClasses();
    const TRootScan scan = ScanLayout(layoutText);
    TClassRegistry& registry = TClassRegistry::Global();
    // A class that is already registered keeps the methods it has; the handlers scanned this time
    // are not added.
    if (scan.ClassName.empty() || registry.FindClass(scan.ClassName) != nullptr)
        return;
    auto builder = registry.Register<TViewedForm>(scan.ClassName, "TForm");
    // The names come from a set, so a handler shared by several events is bound once.
    for (const std::string& handler : scan.Handlers)
        builder.Method(handler, &TViewedForm::IgnoreEvent);
}

std::string ReadLayoutText(const std::string& fileName)
{
    TMemoryStream stream;
    stream.LoadFromFile(fileName, TFormReader::MaxFileBytes);
    // The size is passed along, so a zero byte in the file does not cut the text short.
    return { reinterpret_cast<const char*>(stream.Memory()), static_cast<std::size_t>(stream.Size()) };
}

std::unique_ptr<TViewedForm> ReadFormToView(const std::string& fileName)
{
    const std::string text = ReadLayoutText(fileName);
    RegisterClassesToView(text);
    auto form = std::make_unique<TViewedForm>(nullptr);
    TFormReader().ReadInto(*form, text, fileName);
    return form;
}

} // namespace Lumento
