// SPDX-License-Identifier: GPL-3.0-or-later
// Repainting the whole canvas view in a shown window (offscreen platform) at
// 100 % and at the larger zooms: the enlarged repaint should cost at most a
// few times the plain one although it fills up to nine times the pixels.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <cstdint>

#include "qt/form1.h"
#include "qt/zoom.h"

namespace {

void BM_CanvasFullRepaint(benchmark::State& state) {
    zil::qt::Form1 form;
    form.setZoomPercent(static_cast<int>(state.range(0)));
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) state.SkipWithError("window not shown");
    // A picture with black cells everywhere, as after a redraw of a full page.
    zil::Raster& raster = form.logic().canvas();
    for (int y = 0; y < 654; y += 12) {
        for (int x = 0; x < 650; x += 8) raster.box(x, y, x + 3, y + 5);
    }
    QWidget* view = form.control(zil::Control::Picture1);
    for (auto _ : state) view->repaint();
    state.counters["pixels"] = view->width() * view->height();
}
BENCHMARK(BM_CanvasFullRepaint)->Arg(100)->Arg(200)->Arg(300)->Unit(benchmark::kMicrosecond);

// The floor for comparison: filling the view's pixels of a window-sized image
// with one colour, nothing read, at the same zoom.
void BM_FillViewPixels(benchmark::State& state) {
    const zil::qt::Zoom zoom(static_cast<int>(state.range(0)));
    QImage window(zoom.edge(zil::kClientWidth), zoom.edge(zil::kClientHeight),
                  QImage::Format_RGB32);
    const QRect view = zoom.rect(QRect(0, 0, 654, 651));
    std::uint32_t colour = 0;
    for (auto _ : state) {
        ++colour;
        for (int y = view.top(); y <= view.bottom(); ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(window.scanLine(y));
            std::fill(row + view.left(), row + view.right() + 1, colour);
        }
        benchmark::DoNotOptimize(window.constBits());
    }
}
BENCHMARK(BM_FillViewPixels)->Arg(100)->Arg(200)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
