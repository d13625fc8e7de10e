// SPDX-License-Identifier: MIT
// Painting a demo-sized form: everything, against the repaint after one control's
// Repaint, and the repaint of controls of growing area (the cost follows the area).
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "lumento/platform/graphics/TBitmap.h"
#include "lumento/platform/graphics/TBitmapData.h"
#include "lumento/platform/ui/TForm.h"
#include "lumento/platform/ui/TImage.h"
#include "lumento/platform/ui/TLayout.h"
#include "lumento/platform/ui/TRectangle.h"
#include "lumento/platform/ui/TSpeedButton.h"
#include "lumento/platform/ui/TStyleBook.h"
#include "lumento/platform/ui/TText.h"

namespace Lumento {
namespace {

// Times the painting of one fixed form, either whole or after a single control asked for a
// repaint, at several display scales and for squares of growing size. Each benchmark builds its
// own TDemoSizedForm before its loop, so construction and the first paint are not timed. The
// form's background and button faces are noise pictures from fixed seeds, which makes every run
// paint the same opaque pixels. While a form lives, its button style is registered in the global
// style book, so two forms should not overlap.
std::unique_ptr<TBitmap> NoisePicture(int width, int height, unsigned seed)
{
    auto bitmap = std::make_unique<TBitmap>(width, height);
    std::mt19937 random(seed);
    TBitmapMapping map(*bitmap, TMapAccess::maWrite);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            map.Data().SetPixel(x, y, 0xFF000000u | (random() & 0xFFFFFFu));
    return bitmap;
}

// A button style as the glossy buttons build theirs: a face picture with a centred caption.
std::unique_ptr<TControl> ButtonStyle(const TBitmap& face)
{
    // The controls nest as layout, image, text: the image fills the layout, and the caption is
    // centred over the image because that is its parent.
    auto layout = std::make_unique<TLayout>(nullptr);
    auto* image = new TImage(layout.get());
    image->SetParent(layout.get());
    image->SetAlign(TAlignLayout::alClient);
    image->Bitmap().Assign(&face);
    auto* text = new TText(layout.get());
    text->SetParent(image);
    text->SetStyleName("text");
    text->SetAutoSize(true);
    text->SetAlign(TAlignLayout::alCenter);
    return layout;
}

// 597 x 438 with twenty controls: a tiled background picture, seventeen styled buttons
// in rows and two headings.
class TDemoSizedForm {
public:
    TDemoSizedForm()
    {
        // The style function reads FFace through this, so it may be called only while this form
        // exists. FFace is already filled, as members are initialised before the constructor body.
        TStyleBook::Global().Register("SpeedButtonstyle", [this] { return ButtonStyle(*FFace); });
        FForm.SetClientWidth(597);
        FForm.SetClientHeight(438);
        auto* background = new TRectangle(&FForm);
        background->SetParent(&FForm);
        background->SetAlign(TAlignLayout::alContents);
        background->Stroke().SetKind(TBrushKind::bkNone);
        background->Fill().Bitmap().Bitmap().Assign(FPicture.get());
        background->Fill().SetKind(TBrushKind::bkBitmap);
        for (int i = 0; i < 17; ++i) {
            auto* button = new TSpeedButton(&FForm);
            button->SetParent(&FForm);
            // Four buttons to a row: i = 5 lands in column 1, row 1, at (168, 144), and the last,
            // i = 16, stands alone in row 4 at (40, 336).
            button->SetBounds(40 + (i % 4) * 128.0f, 80 + (i / 4) * 64.0f, 121, 33);
            button->SetText("Button " + std::to_string(i));
            Buttons.push_back(button);
        }
        for (int i = 0; i < 2; ++i) {
            auto* heading = new TText(&FForm);
            heading->SetParent(&FForm);
            heading->SetBounds(192, 16 + i * 184.0f, 217, 49);
            heading->SetText(i == 0 ? "TWeb2Button" : "TWeb2TabButton");
            heading->Font().SetSize(18);
        }
        FForm.PaintAll();
    }
    // The style book outlives the form, so the function that holds this is taken out before the
    // members are destroyed.
    ~TDemoSizedForm() { TStyleBook::Global().Unregister("SpeedButtonstyle"); }

    TForm& Form() { return FForm; }
    std::vector<TSpeedButton*> Buttons;

private:
    // Members are destroyed in reverse order: the form goes first, while both pictures still
    // exist.
    std::unique_ptr<TBitmap> FPicture = NoisePicture(200, 150, 1);
    std::unique_ptr<TBitmap> FFace = NoisePicture(121, 33, 2);
    TForm FForm { nullptr };
};

void BM_FullPaint(benchmark::State& state)
{
    TDemoSizedForm form;
    for (auto _ : state)
        form.Form().PaintAll();
    state.SetLabel("597x438, 20 controls");
}
BENCHMARK(BM_FullPaint)->Unit(benchmark::kMicrosecond);

void BM_RepaintOneButton(benchmark::State& state)
{
    TDemoSizedForm form;
    TSpeedButton* button = form.Buttons[5];
    for (auto _ : state) {
        // The request belongs inside the loop: each PaintDirty needs a new one to have the button
        // to paint again.
        button->Repaint();
        benchmark::DoNotOptimize(form.Form().PaintDirty());
    }
    state.SetLabel("121x33");
}
BENCHMARK(BM_RepaintOneButton)->Unit(benchmark::kMicrosecond);

// The same form at a display scale (in hundredths): the cost follows the device pixels.
void BM_FullPaintAtScale(benchmark::State& state)
{
    TDemoSizedForm form;
    // Benchmark arguments are integers, hence hundredths: 150 becomes a scale of 1.5.
    const float scale = static_cast<float>(state.range(0)) / 100.0f;
    form.Form().SetDisplayScale(scale);
    // Paints once at the new scale before timing, so the loop does not include the first paint
    // after the change.
    form.Form().PaintAll();
    for (auto _ : state)
        form.Form().PaintAll();
    state.SetLabel(std::to_string(form.Form().ClientPixelWidth()) + "x"
        + std::to_string(form.Form().ClientPixelHeight()) + " pixels");
}
BENCHMARK(BM_FullPaintAtScale)->Arg(100)->Arg(150)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_RepaintOneButtonAtScale(benchmark::State& state)
{
    TDemoSizedForm form;
    form.Form().SetDisplayScale(static_cast<float>(state.range(0)) / 100.0f);
    // Brings the whole form up to date at the new scale, which leaves just the button's own
    // repaint for the loop.
    form.Form().PaintAll();
    TSpeedButton* button = form.Buttons[5];
    for (auto _ : state) {
        button->Repaint();
        benchmark::DoNotOptimize(form.Form().PaintDirty());
    }
}
BENCHMARK(BM_RepaintOneButtonAtScale)->Arg(100)->Arg(150)->Arg(200)->Unit(benchmark::kMicrosecond);

// A square of side N over the same form: the repaint grows with N * N.
void BM_RepaintSquare(benchmark::State& state)
{
    TDemoSizedForm form;
    const auto side = static_cast<float>(state.range(0));
    auto* square = new TRectangle(&form.Form());
    square->SetParent(&form.Form());
    square->SetBounds(10, 10, side, side);
    // The alpha of 0x80 makes the square half transparent, so what lies under it contributes to
    // the result.
    square->Fill().SetColor(0x80FF0000);
    // Takes the first paint of the newly added square out of the measurement.
    form.Form().PaintAll();
    for (auto _ : state) {
        square->Repaint();
        benchmark::DoNotOptimize(form.Form().PaintDirty());
    }
    state.counters["pixels"] = side * side;
}
// Each side is twice the one before, so the area grows fourfold per step, from 625 to 160000
// pixels. The largest square ends at 410 and still fits the form's height of 438.
BENCHMARK(BM_RepaintSquare)->Arg(25)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Lumento
