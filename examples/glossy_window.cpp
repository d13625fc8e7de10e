// SPDX-License-Identifier: MIT
// A window with three glossy buttons and a group of tabs, all made in code.
//   glossy_window                  shows the window until it is closed
//   glossy_window --snapshot F.png paints the form offscreen into F.png (no display needed)
#include <cstdio>
#include <exception>
#include <string>

#include <lumento/Lumento.Web2Button.h>
#include <lumento/platform/app/TApplication.h>
#include <lumento/platform/app/TOffscreenWindow.h>
#include <lumento/platform/ui/TForm.h>

using namespace Lumento;

class TGlossyForm : public TForm {
public:
    explicit TGlossyForm(TComponent* owner)
        : TForm(owner)
    {
        SetCaption("Glossy buttons");
        SetClientWidth(420);
        SetClientHeight(160);
        SetFill(0xFF2B2F36);

        const TAlphaColor colours[] = { 0xFF7FE0F8, 0xFF8631D3, 0xFFE84C46 };
        const char* captions[] = { "Apple", "Plum", "Cherry" };
        for (int i = 0; i < 3; ++i) {
            auto* button = new TWeb2Button(this); // the form owns and frees it
            button->SetParent(this); // put on the form: 121 x 33 unless sized
            button->Position().SetPoint({ 16.0f + static_cast<float>(i) * 133, 16 });
            button->SetColor(colours[i]);
            button->SetText(captions[i]);
            button->OnClick = [i](TObject*) { std::printf("clicked button %d\n", i + 1); };
        }

        // Tabs: one of the group stays pressed at a time.
        const char* tabs[] = { "Day", "Week", "Month" };
        for (int i = 0; i < 3; ++i) {
            auto* tab = new TWeb2TabButton(this);
            tab->SetParent(this);
            tab->SetBounds(16.0f + static_cast<float>(i) * 100, 96, 96, 30);
            tab->SetGroupName("period");
            tab->SetColor(0xFF46E5E8);
            tab->SetText(tabs[i]);
            tab->SetIsPressed(i == 0);
        }
    }
};

TGlossyForm* GlossyForm = nullptr;

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "--snapshot") {
        try {
            TGlossyForm form(nullptr);
            TOffscreenWindow window(form);
            window.Show();
            window.Click(40, 30); // hover and click the first button
            window.SaveToFile(argv[2]);
            return 0;
        } catch (const std::exception& error) {
            std::fprintf(stderr, "glossy_window: %s\n", error.what());
            return 1;
        }
    }
    Application->Initialize();
    Application->CreateForm(GlossyForm);
    Application->Run();
    return 0;
}
