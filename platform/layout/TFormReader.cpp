// SPDX-License-Identifier: MIT
#include "lumento/platform/layout/TFormReader.h"

#include <new>
#include <set>
#include <vector>

#include "lumento/platform/layout/TLayoutLexer.h"
#include "lumento/platform/rtl/Exception.h"
#include "lumento/platform/rtl/TMemoryStream.h"
#include "lumento/platform/ui/CaseInsensitive.h"
#include "lumento/platform/ui/TControl.h"
#include "lumento/platform/ui/TForm.h"

namespace Lumento {
namespace {

// Turns layout text into live components in two passes: TParser reads tokens into a tree of plain
// nodes, then TLoader walks that tree to create, place, name and fill the components. The public
// read methods parse first, then check the root class, then call Load, which runs Build and after
// it Finish. Positions are copied from the tokens into the nodes, so TLoader can still report a
// line and column. Build undoes its own work on failure, while ReadNewRoot holds a new root until
// loading is over. Parser errors leave through WithSourceName, which can add the file name.
struct TPos {
    int Line = 1;
    int Column = 1;
};

TPos PosOf(const TLayoutTokenInfo& token)
{
    return { token.Line, token.Column };
}

// At marks the property's name and ValueAt its value, so an unknown property is reported at the
// name and a rejected value at the value.
struct TPropertyNode {
    std::string Name;
    TPos At;
    TStoredValue Value;
    TPos ValueAt;
};

// An empty Name means the layout gave none. Each node owns its children, so dropping the root node
// frees the whole tree, also when parsing throws halfway.
struct TObjectNode {
    std::string Name;
    std::string ClassName;
    TPos At;
    TPos ClassAt;
    std::vector<TPropertyNode> Properties;
    std::vector<std::unique_ptr<TObjectNode>> Children;
};

// The error, with the source's name added to its message.
EParserError WithSource(const EParserError& error, std::string_view source)
{
    std::string message = error.what();
    std::string prefix
        = "line " + std::to_string(error.Line()) + ", column " + std::to_string(error.Column()) + ": ";
    if (message.starts_with(prefix))
        message.erase(0, prefix.size());
    return EParserError(message + " (in " + std::string(source) + ")", error.Line(), error.Column());
}

// Text to a tree of objects; nothing is created yet, so a syntax error leaves nothing behind.
class TParser {
public:
    // The first token is loaded here because the parsing methods test FToken before they fetch
    // another.
    explicit TParser(std::string_view text)
        : FLexer(text)
    {
        Shift();
    }

    std::unique_ptr<TObjectNode> Layout()
    {
        SkipBlankLines();
        if (!IsWord("object"))
            Expected("'object' at the start of the layout");
        auto root = Object(1);
        SkipBlankLines();
        // A surplus 'end' gets its own message, since the general one below would not point to the
        // nesting.
        if (IsWord("end"))
            Fail("one 'end' too many: the root object has already ended", PosOf(FToken));
        if (FToken.Kind != TLayoutToken::ltEnd)
            Expected("the end of the text after the root object");
        return root;
    }

private:
    // Overwrites the single token of lookahead, so its text and position must be taken before the
    // call.
    void Shift() { FToken = FLexer.Next(); }
    [[nodiscard]] bool IsWord(std::string_view word) const
    {
        return FToken.Kind == TLayoutToken::ltIdentifier && FToken.Text == word;
    }
    void SkipBlankLines()
    {
        while (FToken.Kind == TLayoutToken::ltNewline)
            Shift();
    }
    [[noreturn]] static void Fail(const std::string& message, TPos at)
    {
        throw EParserError(message, at.Line, at.Column);
    }
    [[noreturn]] void Expected(const std::string& what) const
    {
        Fail("expected " + what + ", found " + DescribeToken(FToken), PosOf(FToken));
    }
    // Moving the text out leaves the token unusable, which is why Shift follows at once. The
    // argument completes the "expected ..." message.
    std::string Name(const char* what)
    {
        if (FToken.Kind != TLayoutToken::ltIdentifier)
            Expected(what);
        std::string name = std::move(FToken.Text);
        Shift();
        return name;
    }
    // The end of the text also counts as an end of line and is not consumed, so the last 'end'
    // needs no newline and callers can still see that the text is over. One newline is taken;
    // further ones are left to SkipBlankLines.
    void EndOfLine(const std::string& after)
    {
        if (FToken.Kind == TLayoutToken::ltEnd)
            return;
        if (FToken.Kind != TLayoutToken::ltNewline)
            Expected("the end of the line after " + after);
        Shift();
    }

    // Expects FToken to be the word "object" and returns after the matching 'end' and its line
    // end. Nested objects are read by recursion with depth + 1.
    std::unique_ptr<TObjectNode> Object(int depth)
    {
        auto node = std::make_unique<TObjectNode>();
        node->At = PosOf(FToken);
        // The root has depth 1, so depth 64 passes and 65 fails. The limit also bounds the
        // recursion of TLoader::Create, which follows the same tree.
        if (depth > TFormReader::MaxDepth)
            Fail("objects nested more than " + std::to_string(TFormReader::MaxDepth) + " deep", node->At);
        if (++FObjects > TFormReader::MaxObjects)
            Fail("more than " + std::to_string(TFormReader::MaxObjects) + " objects in one layout", node->At);
        Shift(); // "object"
        node->ClassAt = PosOf(FToken);
        std::string first = Name("a component name or a class name after 'object'");
        // The first name is a class unless a colon follows. "object Ok: TButton" gives Name "Ok"
        // and ClassName "TButton", with ClassAt moved on to the class; "object TButton" leaves
        // Name empty.
        if (FToken.Kind == TLayoutToken::ltColon) {
            Shift();
            node->Name = std::move(first);
            node->ClassAt = PosOf(FToken);
            node->ClassName = Name("a class name after ':'");
        } else {
            node->ClassName = std::move(first);
        }
        EndOfLine("the class name " + node->ClassName);
        SkipBlankLines();
        // The words "object" and "end" stop the loop although they are identifiers too, so neither
        // can begin a property name.
        while (FToken.Kind == TLayoutToken::ltIdentifier && !IsWord("object") && !IsWord("end")) {
            node->Properties.push_back(Property());
            EndOfLine("the value of " + node->Properties.back().Name);
            SkipBlankLines();
        }
        while (IsWord("object")) {
            node->Children.push_back(Object(depth + 1));
            SkipBlankLines();
        }
        // Tested before the general 'end' check so that the message can name the object left open
        // and the line where it started.
        if (FToken.Kind == TLayoutToken::ltEnd)
            Fail("the text ends inside object " + Title(*node) + " of line " + std::to_string(node->At.Line)
                    + ": its 'end' is missing",
                PosOf(FToken));
        if (!IsWord("end")) {
            if (FToken.Kind == TLayoutToken::ltIdentifier)
                Fail("expected 'object' or 'end', found the name " + FToken.Text
                        + " (properties come before the nested objects)",
                    PosOf(FToken));
            Expected("'object' or 'end'");
        }
        Shift();
        EndOfLine("'end'");
        return node;
    }

    static std::string Title(const TObjectNode& node)
    {
        return node.Name.empty() ? node.ClassName : node.Name;
    }

    // Joins a dotted path into one string, so the tokens Font, dot, Size become "Font.Size", and
    // TLoader looks up that whole string in the registry. Stops after the value; the caller checks
    // the line end.
    TPropertyNode Property()
    {
        TPropertyNode property;
        property.At = PosOf(FToken);
        property.Name = Name("a property name");
        while (FToken.Kind == TLayoutToken::ltDot) {
            Shift();
            property.Name += '.';
            property.Name += Name("a property name after '.'");
        }
        if (FToken.Kind != TLayoutToken::ltEquals)
            Expected("'=' after " + property.Name);
        Shift();
        property.ValueAt = PosOf(FToken);
        property.Value = Value(property.Name);
        return property;
    }

    // The kind of value follows from the token alone; whether it suits the property is decided
    // later by the property's Set function. The default case cannot fall through to the return,
    // because Expected throws.
    TStoredValue Value(const std::string& propertyName)
    {
        TStoredValue value;
        switch (FToken.Kind) {
        case TLayoutToken::ltInteger:
            value = TStoredValue::OfInteger(FToken.Integer);
            break;
        case TLayoutToken::ltFloat:
            value = TStoredValue::OfFloat(FToken.Float);
            break;
        case TLayoutToken::ltString:
            value = TStoredValue::OfString(std::move(FToken.Text));
            break;
        case TLayoutToken::ltColour:
            value = TStoredValue::OfColour(FToken.Colour);
            break;
        case TLayoutToken::ltIdentifier:
            value = TStoredValue::OfIdentifier(std::move(FToken.Text));
            break;
        case TLayoutToken::ltOpenBracket:
            // Set consumes its own closing bracket, so the Shift below must not run for it.
            return Set();
        default:
            Expected("a value for " + propertyName);
        }
        Shift();
        return value;
    }

    // Accepts "[]" as an empty set and newlines around members and commas. After a comma a name is
    // required, so "[A, B]" yields two members while "[A, ]" fails at the bracket.
    TStoredValue Set()
    {
        std::vector<std::string> members;
        Shift(); // "["
        SkipBlankLines();
        if (FToken.Kind != TLayoutToken::ltCloseBracket) {
            for (;;) {
                members.push_back(Name("a set member"));
                SkipBlankLines();
                if (FToken.Kind == TLayoutToken::ltCloseBracket)
                    break;
                if (FToken.Kind != TLayoutToken::ltComma)
                    Expected("',' or ']' in a set");
                Shift();
                SkipBlankLines();
            }
        }
        Shift(); // "]"
        return TStoredValue::OfSet(std::move(members));
    }

    TLayoutLexer FLexer;
    TLayoutTokenInfo FToken;
    // Counts objects over the whole text, not per level: the 10000th is accepted and the next one
    // fails.
    int FObjects = 0;
};

// Builds the components of a parsed layout into a root; undoes its work when it fails.
class TLoader {
public:
    TLoader(const TClassRegistry& registry, TComponent& root, const TClassInfo& rootClass)
        : FRegistry(registry)
        , FRoot(root)
        , FRootClass(rootClass)
        , FContext { root, rootClass, registry }
        , FHadComponents(root.ComponentCount() > 0)
    {
    }

    // Loading is switched on inside the try block, so a failure at any later step also switches it
    // off through Rollback. The root's properties are set before its children exist.
    void Build(const TObjectNode& node)
    {
        try {
            FRoot.SetLoading(true);
            Guarded(node.At, "naming the root", [&] {
                if (!node.Name.empty())
                    FRoot.SetName(node.Name);
            });
            SetProperties(FRoot, FRootClass, node);
            for (const auto& child : node.Children)
                Create(*child, FRoot);
        } catch (...) {
            Rollback();
            throw;
        }
    }

    // Call this after Build has returned: components may then rely on the whole tree being in
    // place. It runs outside Build's try block, so an error raised here does not trigger Rollback.
    void Finish()
    {
        FRoot.Loaded();
        for (TComponent* component : FCreated)
            component->Loaded();
        if (auto* form = dynamic_cast<TForm*>(&FRoot); form != nullptr && form->OnCreate)
            form->OnCreate(form);
    }

private:
    // Runs a step of building; a platform error in it becomes a parser error at `at`.
    template<typename Step> static void Guarded(TPos at, const std::string& doing, Step step)
    {
        // An EParserError keeps the more exact position it already carries. Running out of memory
        // says nothing about the text, so it passes unchanged as well.
        try {
            step();
        } catch (const EParserError&) {
            throw;
        } catch (const EStoredValueError& error) {
            throw EParserError(doing + ": " + error.what(), at.Line, at.Column);
        } catch (const std::bad_alloc&) {
            throw;
        } catch (const std::exception& error) {
            throw EParserError(doing + " failed: " + error.what(), at.Line, at.Column);
        }
    }

    static std::string Title(const TComponent& component, const TClassInfo& cls)
    {
        return component.Name().empty() ? "the " + cls.Name : component.Name() + " (" + cls.Name + ")";
    }

    void SetProperties(TComponent& component, const TClassInfo& cls, const TObjectNode& node)
    {
        for (const TPropertyNode& property : node.Properties) {
            const TPropertyInfo* info = FRegistry.FindProperty(cls, property.Name);
            // A property that exists but has no Set function is reported in the same way as an
            // unknown one.
            if (info == nullptr || !info->Set)
                throw EParserError(cls.Name + " has no published property " + property.Name, property.At.Line,
                    property.At.Column);
            Guarded(property.ValueAt, property.Name + " of " + Title(component, cls),
                [&] { info->Set(component, property.Value, FContext); });
        }
    }

    // Creates one component and then its subtree, parents before children. The owner is the root
    // at every depth; the enclosing object serves just as the parent of controls.
    void Create(const TObjectNode& node, TComponent& enclosing)
    {
        const TClassInfo* cls = FRegistry.FindClass(node.ClassName);
        if (cls == nullptr)
            throw EParserError("unknown class " + node.ClassName + " (no class of that name is registered)",
                node.ClassAt.Line, node.ClassAt.Column);
        if (!cls->Create)
            throw EParserError("class " + node.ClassName + " cannot be created from a layout",
                node.ClassAt.Line, node.ClassAt.Column);
        // Null when the enclosing object is not a control. That is an error for a nested control,
        // but a component of another kind needs no parent.
        auto* parent = dynamic_cast<TControl*>(&enclosing);
        TComponent* component = nullptr;
        Guarded(node.ClassAt, "creating a " + node.ClassName, [&] { component = cls->Create(&FRoot); });
        if (component == nullptr)
            throw EParserError("the factory of " + node.ClassName + " created nothing", node.ClassAt.Line,
                node.ClassAt.Column);
        if (component->Owner() == nullptr)
            component->ChangeOwner(&FRoot); // a factory that dropped its owner
        // Recorded before the steps below can throw, because Rollback frees what is in this list.
        FCreated.push_back(component);
        component->SetLoading(true);
        if (auto* control = dynamic_cast<TControl*>(component)) {
            if (parent == nullptr)
                throw EParserError("the control " + (node.Name.empty() ? node.ClassName : node.Name)
                        + " needs a control around it",
                    node.At.Line, node.At.Column);
            Guarded(node.At, "placing " + node.ClassName, [&] { control->SetParent(parent); });
        }
        if (!node.Name.empty())
            Name(*component, *cls, node);
        SetProperties(*component, *cls, node);
        for (const auto& child : node.Children)
            Create(*child, *component);
    }

    // Checks for a duplicate before the name is set, then binds the root's field of that name if
    // there is one.
    void Name(TComponent& component, const TClassInfo& cls, const TObjectNode& node)
    {
        // The lower-case key makes "Button1" and "BUTTON1" collide as "button1".
        bool duplicate = !FNames.insert(LowerCase(node.Name)).second;
        // FNames knows just the names of this read, so a root that already owned components is
        // searched too. The new component belongs to the root by now and must not count as its own
        // duplicate.
        if (!duplicate && FHadComponents) {
            TComponent* existing = FRoot.FindComponent(node.Name);
            duplicate = existing != nullptr && existing != &component;
        }
        if (duplicate)
            throw EParserError("a second component named " + node.Name, node.At.Line, node.At.Column);
        Guarded(node.At, "naming " + node.Name, [&] { component.SetName(node.Name); });
        if (const TFieldInfo* field = FRegistry.FindField(FRootClass, node.Name)) {
            if (!field->Assign(FRoot, &component))
                throw EParserError("field " + node.Name + " of " + FRootClass.Name + " holds a "
                        + field->TypeName + ", but the layout makes " + node.Name + " a " + cls.Name,
                    node.ClassAt.Line, node.ClassAt.Column);
            // Added after a successful Assign, so Rollback clears no field that this read left
            // alone.
            FBoundFields.push_back(field);
        }
    }

    // Fields are cleared before the components are deleted, so that no bound field is left
    // pointing to a freed one. The root itself is not deleted here.
    void Rollback() noexcept
    {
        for (const TFieldInfo* field : FBoundFields)
            field->Assign(FRoot, nullptr);
        // The last created first: children go before the controls that hold them.
        for (auto component = FCreated.rbegin(); component != FCreated.rend(); ++component)
            delete *component;
        FCreated.clear();
        FRoot.SetLoading(false);
    }

    const TClassRegistry& FRegistry;
    TComponent& FRoot;
    const TClassInfo& FRootClass;
    TReadContext FContext;
    std::vector<TComponent*> FCreated;
    std::vector<const TFieldInfo*> FBoundFields;
    std::set<std::string> FNames; // lower case: names compare without regard to case
    bool FHadComponents; // the root owned components before this read: their names count too
};

// Does not ask for a factory, since ReadInto works on an existing root; ReadNewRoot makes that
// check itself.
const TClassInfo& RootClassOf(const TClassRegistry& registry, const TObjectNode& node)
{
    const TClassInfo* cls = registry.FindClass(node.ClassName);
    if (cls == nullptr)
        throw EParserError("unknown class " + node.ClassName + " (no class of that name is registered)",
            node.ClassAt.Line, node.ClassAt.Column);
    return *cls;
}

void Load(
    const TClassRegistry& registry, TComponent& root, const TClassInfo& rootClass, const TObjectNode& node)
{
    TLoader loader(registry, root, rootClass);
    loader.Build(node);
    loader.Finish();
}

template<typename Work> auto WithSourceName(std::string_view sourceName, Work work)
{
    try {
        // Returning the call directly lets the same template serve work that returns a pointer and
        // work that returns nothing.
        return work();
    } catch (const EParserError& error) {
        if (sourceName.empty())
            throw;
        throw WithSource(error, sourceName);
    }
}

// Copies the bytes into a string because the stream's memory ends with this function.
std::string FileText(const std::string& fileName)
{
    TMemoryStream stream;
    stream.LoadFromFile(fileName, TFormReader::MaxFileBytes);
    return std::string(
        reinterpret_cast<const char*>(stream.Memory()), static_cast<std::size_t>(stream.Size()));
}

// The new root, owned by `owner` or, without one, by the caller.
TComponent* ReadNewRoot(
    const TClassRegistry& registry, std::string_view text, TComponent* owner, std::string_view sourceName)
{
    return WithSourceName(sourceName, [&] {
        // Parsing comes before the factory call, so a syntax error creates no root.
        auto node = TParser(text).Layout();
        const TClassInfo& cls = RootClassOf(registry, *node);
        if (!cls.Create)
            throw EParserError("class " + cls.Name + " cannot be created from a layout", node->ClassAt.Line,
                node->ClassAt.Column);
        // Frees the root when reading fails, also when an owner holds it.
        std::unique_ptr<TComponent> root(cls.Create(owner));
        if (!root)
            throw EParserError(
                "the factory of " + cls.Name + " created nothing", node->ClassAt.Line, node->ClassAt.Column);
        // If Build fails, Rollback has freed the nested components before the exception reaches
        // the root's unique_ptr.
        Load(registry, *root, cls, *node);
        return root.release();
    });
}

} // namespace

void TFormReader::ReadInto(TComponent& root, std::string_view text, std::string_view sourceName) const
{
    WithSourceName(sourceName, [&] {
        auto node = TParser(text).Layout();
        const TClassInfo& cls = RootClassOf(FRegistry, *node);
        // A derived instance passes, but properties and fields are then looked up from the class
        // named in the layout, not from the instance's own class.
        if (!cls.IsInstance(root))
            throw EParserError(
                "the layout is for a " + cls.Name + ", but it is being read into a " + root.ClassName(),
                node->ClassAt.Line, node->ClassAt.Column);
        Load(FRegistry, root, cls, *node);
    });
}

TComponent& TFormReader::ReadNew(std::string_view text, TComponent& owner, std::string_view sourceName) const
{
    // The pointer is not null here: ReadNewRoot throws when the factory returns nothing.
    return *ReadNewRoot(FRegistry, text, &owner, sourceName);
}

std::unique_ptr<TComponent> TFormReader::ReadNew(std::string_view text, std::string_view sourceName) const
{
    return std::unique_ptr<TComponent>(ReadNewRoot(FRegistry, text, nullptr, sourceName));
}

void TFormReader::ReadFileInto(TComponent& root, const std::string& fileName) const
{
    // The temporary string lives until ReadInto returns, which keeps the view of its text valid.
    ReadInto(root, FileText(fileName), fileName);
}

std::unique_ptr<TComponent> TFormReader::ReadFileNew(const std::string& fileName) const
{
    // The string as second argument selects the overload without an owner, so the caller owns the
    // result.
    return ReadNew(FileText(fileName), fileName);
}

} // namespace Lumento
