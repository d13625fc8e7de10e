// SPDX-License-Identifier: MIT
// libFuzzer target for the stored-form reader. Any text either reads or raises
// EParserError; what was read writes back to a text that reads again, with no crash,
// leak or undefined behaviour on the way.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "lumento/platform/layout/PlatformClasses.h"
#include "lumento/platform/layout/TFormReader.h"
#include "lumento/platform/layout/TFormWriter.h"
#include "lumento/platform/rtl/Exception.h"
#include "lumento/platform/ui/TForm.h"
#include "lumento/platform/ui/TSpeedButton.h"
#include "lumento/platform/ui/TText.h"

namespace Lumento {
namespace {

// A form class with published fields and methods, so that binding them is fuzzed too.
class TFuzzForm : public TForm {
public:
    using TForm::TForm;
    TSpeedButton* Button1 = nullptr;
    TText* Text1 = nullptr;
    void Clicked(TObject* /*sender*/) { ++Calls; }
    void Pressed(TObject* /*sender*/, TMouseButton, TShiftState, float, float) { ++Calls; }
    int Calls = 0;
};

const TClassRegistry& FuzzRegistry()
{
    static TClassRegistry registry;
    static bool registered = [] {
        RegisterPlatformClasses(registry);
        registry.Register<TFuzzForm>("TFuzzForm", "TForm")
            .Field("Button1", &TFuzzForm::Button1)
            .Field("Text1", &TFuzzForm::Text1)
            .Method("Clicked", &TFuzzForm::Clicked)
            .Method("Pressed", &TFuzzForm::Pressed);
        return true;
    }();
    (void)registered;
    return registry;
}

} // namespace
} // namespace Lumento

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Lumento;
    const TClassRegistry& registry = FuzzRegistry();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<TComponent> root;
    try {
        root = TFormReader(registry).ReadNew(text);
    } catch (const EParserError&) {
        return 0;
    }
    // What was read must be storable and read back. Setters that change other properties
    // (a GroupName switches StaysPressed on, alignment moves and sizes) can leave a state
    // that no text in stored order reproduces, so the text is required to settle after
    // one more write and read, and then to stay.
    std::string written = TFormWriter(registry).Write(*root);
    root.reset();
    auto settled = TFormReader(registry).ReadNew(written);
    written = TFormWriter(registry).Write(*settled);
    auto again = TFormReader(registry).ReadNew(written);
    if (TFormWriter(registry).Write(*again) != written)
        __builtin_trap();
    return 0;
}
