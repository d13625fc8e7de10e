// SPDX-License-Identifier: MIT
// Qt's figures, to stand beside Lumento's in the same run: the style-sheet repaint of a
// hovered 121 x 33 button with a caption, the heap one shown style-sheet button holds,
// and the start-up of a Qt program with eighteen of them.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>
#include <QWidget>

#include <memory>

#include "FirstFrame.h"
#include "HeapInUse.h"
#include "QtStyledButton.h"

namespace {

void BM_QtStyleSheetHoverRepaint(benchmark::State& state)
{
    TQtStyledButton button(121, 33, "Apple", TQtButtonState::qsHovered);
    for (auto _ : state) {
        button.Render();
        benchmark::DoNotOptimize(button.Image().constBits());
    }
}
BENCHMARK(BM_QtStyleSheetHoverRepaint)->Unit(benchmark::kMicrosecond);

// As the Lumento figure: forty buttons with a caption, shown and painted once, on a
// window that was shown before (its backing store is not the buttons'). The style
// sheet is set once, on the window, as a Qt program would.
void BM_QtBytesPerButton(benchmark::State& state)
{
    constexpr int Count = 40;
    double perButton = 0;
    for (auto _ : state) {
        auto window = std::make_unique<QWidget>();
        window->resize(800, 600);
        window->setStyleSheet(QString::fromLatin1(QtButtonStyleSheet));
        window->show();
        QApplication::processEvents();
        const std::size_t before = Lumento::Bench::HeapInUse();
        for (int i = 0; i < Count; ++i) {
            auto* button = new QPushButton(QStringLiteral("Button"), window.get()); // owned by the window
            button->setGeometry(i % 5 * 130, i / 5 * 40, 121, 33);
            button->show();
        }
        window->repaint();
        QApplication::processEvents();
        perButton = static_cast<double>(Lumento::Bench::HeapInUse() - before) / Count;
    }
    state.counters["bytes_per_button"] = perButton;
}
BENCHMARK(BM_QtBytesPerButton)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_FirstFrame(benchmark::State& state, const char* program)
{
    Lumento::Bench::MeasureFirstFrame(state, program, LUMENTO_DEMO_DIR);
}
BENCHMARK_CAPTURE(BM_FirstFrame, qt_buttons, LUMENTO_QT_START_PROGRAM)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(21);

} // namespace
