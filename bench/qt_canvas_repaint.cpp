// SPDX-License-Identifier: GPL-3.0-or-later
// Repainting the whole canvas view in a shown window (offscreen platform) at
// 100 % and at the larger zooms: the enlarged repaint should cost at most a
// few times the plain one although it fills up to nine times the pixels.
// With the cell magnifier: a stroke's move at x8 repaints its cell alone,
// well under a millisecond; scrolling a maximised 1920 x 1080 window at x8
// and a Strg+wheel step to x16 repaint the viewport at no more than 1.2
// times the floor of filling its pixels once.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <cstdint>

#include "qt/canvas_view.h"
#include "qt/canvas_viewport.h"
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

// A picture with black cells everywhere, as after a redraw of a full page.
void fillPage(zil::qt::Form1& form) {
    zil::Raster& raster = form.logic().canvas();
    for (int y = 0; y < 654; y += 12) {
        for (int x = 0; x < 650; x += 8) raster.box(x, y, x + 3, y + 5);
    }
}

// The window maximised on a 1920 x 1080 screen (the panel at the right, the
// viewport in the rest), the grid off.
bool maximised(zil::qt::Form1& form, benchmark::State& state) {
    form.resize(1920, 1080);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form) || form.size() != QSize(1920, 1080)) {
        state.SkipWithError("window not shown at 1920 x 1080");
        return false;
    }
    fillPage(form);
    return true;
}

// Counts the pixels a widget repaints.
class PaintCounter : public QObject {
  public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    long long pixels = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            for (const QRect& r : static_cast<QPaintEvent*>(event)->region()) {
                pixels += static_cast<long long>(r.width()) * r.height();
            }
        }
        return false;
    }
};

// A drag at x8 across cells: each move paints one cell through the logic,
// and the window repaints what changed.
void BM_StrokeMoveAtX8(benchmark::State& state) {
    zil::qt::Form1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) state.SkipWithError("window not shown");
    fillPage(form);
    zil::qt::CanvasViewport* viewport = form.viewport();
    viewport->magnifyAbout(8, QPointF(0, 0));
    viewport->setScroll(QPoint(1200, 1200));
    QWidget* view = form.control(zil::Control::Picture1);
    view->repaint();
    const QPointF start(100, 100);
    QMouseEvent press(QEvent::MouseButtonPress, start, form.mapToGlobal(start), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &press);
    QApplication::processEvents();
    PaintCounter counter(view);
    int step = 0;
    for (auto _ : state) {
        // One portrait cell (32 pixels at x8) on, back and forth along a row.
        const int cell = step++ % 30;
        const QPointF at(100 + 32 * (cell < 15 ? cell : 30 - cell), 100);
        QMouseEvent move(QEvent::MouseMove, at, form.mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&form, &move);
        QApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    }
    state.counters["pixels_per_move"] =
        benchmark::Counter(static_cast<double>(counter.pixels) / std::max(1, step));
    QMouseEvent release(QEvent::MouseButtonRelease, start, form.mapToGlobal(start), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &release);
}
BENCHMARK(BM_StrokeMoveAtX8)->Unit(benchmark::kMicrosecond);

// Arg 0: the scroll bars hidden, so that only the canvas is timed (their
// look is the style's, and the style paints them from a thread pool).
void hideBars(benchmark::State& state, zil::qt::CanvasViewport* viewport) {
    if (state.range(0) != 0) return;
    viewport->horizontalBar()->hide();
    viewport->verticalBar()->hide();
}

// Scrolling a maximised window at x8: every step repaints the whole view.
// Arg 1: with the scroll bars; arg 2: the view repainted where it was
// scrolled to, nothing else to do.
void BM_ScrollMaximisedAtX8(benchmark::State& state) {
    zil::qt::Form1 form;
    if (!maximised(form, state)) return;
    zil::qt::CanvasViewport* viewport = form.viewport();
    viewport->magnifyAbout(8, QPointF(0, 0));
    QWidget* view = form.control(zil::Control::Picture1);
    int step = 0;
    viewport->setScroll(QPoint(1000, 1000));
    hideBars(state, viewport);
    QApplication::processEvents();
    for (auto _ : state) {
        if (state.range(0) != 2) {
            viewport->setScroll(QPoint(40 * (step % 50), 30 * (step % 50)));
            ++step;
        }
        view->repaint();
    }
    state.counters["pixels"] = view->width() * view->height();
}
BENCHMARK(BM_ScrollMaximisedAtX8)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// A Strg+wheel step on a full page between x12 and x16, about the middle of
// the maximised view, and the repaint it causes. Arg 1: with the scroll
// bars.
void BM_WheelStepToX16(benchmark::State& state) {
    zil::qt::Form1 form;
    if (!maximised(form, state)) return;
    zil::qt::CanvasViewport* viewport = form.viewport();
    viewport->magnifyAbout(12, QPointF(0, 0));
    QWidget* view = form.control(zil::Control::Picture1);
    const QPointF at = QRectF(view->rect()).center();
    int notches = 1;
    for (auto _ : state) {
        QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches),
                          Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
        notches = -notches;
        hideBars(state, viewport);
        view->repaint();
    }
    if (viewport->magnification() != 12 && viewport->magnification() != 16) {
        state.SkipWithError("the wheel did not step between x12 and x16");
    }
    state.counters["pixels"] = view->width() * view->height();
}
BENCHMARK(BM_WheelStepToX16)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The floor for the maximised view: filling its pixels (beside the scroll
// bars) once.
void BM_FillMaximisedViewport(benchmark::State& state) {
    zil::qt::Form1 form;
    if (!maximised(form, state)) return;
    form.viewport()->magnifyAbout(8, QPointF(0, 0));
    const QRect view = form.control(zil::Control::Picture1)->geometry();
    QImage window(1920, 1080, QImage::Format_RGB32);
    std::uint32_t colour = 0;
    for (auto _ : state) {
        ++colour;
        for (int y = view.top(); y <= view.bottom(); ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(window.scanLine(y));
            std::fill(row + view.left(), row + view.right() + 1, colour);
        }
        benchmark::DoNotOptimize(window.constBits());
    }
    state.counters["pixels"] = view.width() * view.height();
}
BENCHMARK(BM_FillMaximisedViewport)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
