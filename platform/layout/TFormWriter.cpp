// SPDX-License-Identifier: MIT
#include "lumento/platform/layout/TFormWriter.h"

#include <cmath>
#include <cstdio>

#include "lumento/platform/rtl/Exception.h"
#include "lumento/platform/rtl/TMemoryStream.h"
#include "lumento/platform/ui/TControl.h"

namespace Lumento {
namespace {

// Walks a component tree and writes it as layout text, with properties before nested objects as
// the parser demands. Write starts WriteObject at the root, which recurses through child controls
// and appends to one shared string, while FormatStoredValue turns single values into text. An
// error leaves through Write, so no partial text is returned.
std::string QuotedString(const std::string& text)
{
    std::string out = "'";
    for (char c : text) {
        switch (c) {
        case '\'':
            out += "\\'";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative
            // and pass for control characters. Byte 0x01 becomes \x01.
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(c));
                out += escape;
            } else {
                out += c; // UTF-8 passes through
            }
        }
    }
    return out + "'";
}

} // namespace

std::string FormatStoredValue(const TStoredValue& value)
{
    switch (value.Kind) {
    case TStoredKind::skInteger:
        return std::to_string(value.Integer);
    case TStoredKind::skFloat:
        // The number grammar has no form for infinity or NaN, so writing one would give text that
        // cannot be read back.
        if (!std::isfinite(value.Float))
            throw EInvalidOperation("a number that is not finite cannot be stored");
        return FormatStoredNumber(value.Float);
    case TStoredKind::skString:
        return QuotedString(value.Text);
    case TStoredKind::skIdentifier:
        return value.Text;
    case TStoredKind::skSet: {
        std::string out = "[";
        // The size is 1 while just the bracket is there, so the first member gets no comma.
        for (const std::string& member : value.Members)
            out += (out.size() > 1 ? ", " : "") + member;
        return out + "]";
    }
    case TStoredKind::skColour: {
        char buffer[16];
        // Padding to eight digits keeps a zero alpha visible: 0x000000FF becomes x000000FF.
        std::snprintf(buffer, sizeof buffer, "x%08X", static_cast<unsigned>(value.Colour));
        return buffer;
    }
    }
    return {};
}

std::string TFormWriter::Write(TComponent& root) const
{
    std::string out;
    WriteObject(out, root, root, 0);
    return out;
}

// Depth sets the indentation alone, two spaces per level.
void TFormWriter::WriteObject(std::string& out, TComponent& component, TComponent& root, int depth) const
{
    const TClassInfo* cls = FRegistry.ClassOf(component);
    if (cls == nullptr)
        throw EClassNotFound("cannot store " + (component.Name().empty() ? "a component" : component.Name())
            + ": its class " + component.ClassName() + " is not registered");
    std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
    out += indent + "object " + (component.Name().empty() ? "" : component.Name() + ": ") + cls->Name + "\n";
    for (const TPropertyInfo* property : FRegistry.PublishedProperties(*cls)) {
        if (!property->Get)
            continue;
        std::optional<TStoredValue> value = property->Get(component);
        // A value equal to the default is left out, and reading then makes no call to set it.
        if (!value || value == property->Default)
            continue;
        try {
            out += indent + "  " + property->Name + " = " + FormatStoredValue(*value) + "\n";
        } catch (const EInvalidOperation& error) {
            throw EInvalidOperation(
                "cannot store " + property->Name + " of " + component.Name() + ": " + error.what());
        }
    }
    if (auto* control = dynamic_cast<TControl*>(&component)) {
        for (int i = 0; i < control->ChildrenCount(); ++i) {
            TControl* child = control->Children(i);
            // A child with another owner is skipped with everything below it. The reader makes the
            // root the owner of what it creates, so such children would come back differently.
            if (child->Owner() == &root)
                WriteObject(out, *child, root, depth + 1);
        }
    }
    // Components that are not controls have no place among a control's children, so they are
    // written once, directly under the root and after its controls.
    if (&component == &root) {
        for (int i = 0; i < root.ComponentCount(); ++i) {
            TComponent* owned = root.Components(i);
            if (dynamic_cast<TControl*>(owned) == nullptr)
                WriteObject(out, *owned, root, depth + 1);
        }
    }
    out += indent + "end\n";
}

void TFormWriter::WriteFile(TComponent& root, const std::string& fileName) const
{
    // The text is complete before the file is touched, so a component that cannot be stored leaves
    // an existing file as it was.
    std::string text = Write(root);
    TMemoryStream stream;
    stream.Write(text.data(), text.size());
    stream.SaveToFile(fileName);
}

} // namespace Lumento
