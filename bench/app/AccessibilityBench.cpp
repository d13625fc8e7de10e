// SPDX-License-Identifier: MIT
// What a published form costs each turn of the loop: comparing the accessible tree of a
// form like the demo's (18 buttons, two labels) with what was last announced, when
// nothing changed and when one tab of a group is pressed (two buttons change state).
// Needs an accessibility bus:  tests/support/with-accessibility-bus.sh <this program>
#include <benchmark/benchmark.h>

#include "lumento/Lumento.Web2Button.h"
#include "lumento/platform/app/TAccessibility.h"
#include "lumento/platform/app/TOffscreenWindow.h"
#include "lumento/platform/ui/TText.h"

using namespace Lumento;

namespace {

class TDemoLikeForm {
public:
    TDemoLikeForm()
    {
        form.SetCaption("Lumento Web2Button Demo");
        form.SetClientWidth(600);
        form.SetClientHeight(440);
        for (int i = 0; i < 20; ++i) {
            TControl* control = nullptr;
            if (i < 2) {
                auto* text = new TText(&form); // the controls are owned by the form
                text->SetText(i == 0 ? "TWeb2Button" : "TWeb2TabButton");
                control = text;
            } else {
                auto* tab = new TWeb2TabButton(&form);
                tab->SetText("Tab");
                tab->SetGroupName("tabs");
                tabs.push_back(tab);
                control = tab;
            }
            control->SetParent(&form);
            control->SetBounds(static_cast<float>(i % 4) * 130, static_cast<float>(i / 4) * 40, 125, 30);
        }
        window.Show();
    }

    TForm form { nullptr };
    TOffscreenWindow window { form };
    std::vector<TWeb2TabButton*> tabs;
};

void BM_AccessibleRefresh(benchmark::State& state, bool pressTab)
{
    if (!TAccessibility::Start()) {
        state.SkipWithError("needs an accessibility bus: see the top of this file");
        return;
    }
    TDemoLikeForm demo;
    if (!demo.window.PublishAccessible()) {
        state.SkipWithError("the form was not published");
        return;
    }
    std::size_t next = 0;
    for (auto _ : state) {
        if (pressTab) {
            demo.tabs[next]->SetIsPressed(true); // announced by the state observer
            next = (next + 1) % demo.tabs.size();
        }
        demo.window.MoveTo(590, 430); // a turn over the background: the end-of-turn refresh
        TAccessibility::ServePending();
    }
}
BENCHMARK_CAPTURE(BM_AccessibleRefresh, nothing_changed, false)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5);
BENCHMARK_CAPTURE(BM_AccessibleRefresh, tab_pressed, true)->Unit(benchmark::kMicrosecond)->Repetitions(5);

} // namespace
