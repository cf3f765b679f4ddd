// SPDX-License-Identifier: GPL-3.0-or-later
// The canvas viewport: presses at every magnification and scroll position
// reach the cell a press on that point of the page reaches at x1, the
// magnifier keeps the cell under the pointer, the grid's rule, the window
// resized and kept on the screen, and drawing with the keyboard.

#include "qt/canvas_viewport.h"

#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEvent>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QWheelEvent>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "qt/canvas_view.h"
#include "qt/form1.h"
#include "qt/magnifier.h"
#include "qt/main_frame.h"
#include "qt/panel_widgets.h"
#include "qt/zoom.h"

using zil::Control;
using zil::qt::CanvasView;
using zil::qt::CanvasViewport;
using zil::qt::CellPlace;
using zil::qt::Form1;
using zil::qt::Magnifier;
using zil::qt::Zoom;

namespace {

std::vector<std::uint32_t> pixelsOf(const zil::Raster& raster) {
    return {raster.data(), raster.data() + zil::kCanvasWidthPx * zil::kCanvasHeightPx};
}

CanvasView* viewOf(Form1& form) {
    return qobject_cast<CanvasView*>(form.control(Control::Picture1));
}

// A left click at a point of the form.
void click(Form1& form, QPoint at) {
    QTest::mousePress(&form, Qt::LeftButton, {}, at);
    QTest::mouseRelease(&form, Qt::LeftButton, {}, at);
}

// A wheel turn over a point of the viewport: notches of 120, with modifiers.
void wheel(CanvasViewport* viewport, QPoint at, int notches, Qt::KeyboardModifiers modifiers) {
    QWheelEvent event(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches),
                      Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &event);
}

// A key pressed and let go with Umschalt held all along (QTest would press
// and release Umschalt around each key).
void shiftedKey(QWidget* widget, Qt::Key key) {
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, key, Qt::ShiftModifier);
        QApplication::sendEvent(widget, &event);
    }
}

// The cell that a press at viewport pixel P reaches, worked out by hand:
// window pixel floor((P + scroll) * 100 / (percent * m)), then the pen's
// floor(x / cellWidth) + 1.
CellPlace expectedCell(const Magnifier& m, QPoint p, const zil::PageGeometry& page) {
    const int scale = m.percent() * m.magnification();
    const int x = (p.x() + m.scroll().x()) * 100 / scale;
    const int y = (p.y() + m.scroll().y()) * 100 / scale;
    return {y / page.cellHeight + 1, x / page.cellWidth + 1};
}

bool onlyCellIs(const zil::CellGrid& grid, CellPlace cell, zil::Cell value) {
    for (int r = 0; r < zil::kGridSize; ++r) {
        for (int c = 0; c < zil::kGridSize; ++c) {
            const bool here = r == cell.row && c == cell.column;
            if (grid(r, c) != (here ? value : zil::penUnset)) return false;
        }
    }
    return true;
}

}  // namespace

class CanvasViewportTest : public QObject {
    Q_OBJECT

  private slots:
    // At every magnification, on both window zooms, with the page scrolled
    // to its start, its middle and its far corner: a press at the viewport's
    // corners and middle paints exactly the cell and the box that a press at
    // the same point of the page paints at x1, and the view shows that cell.
    void pressReachesTheCellOfX1_data() {
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("magnification");
        QTest::addColumn<int>("scroll");  // 0 start, 1 middle, 2 far corner
        QTest::addColumn<bool>("landscape");
        for (const int percent : {100, 75}) {
            for (const int m : zil::qt::kMagnifications) {
                for (const int scroll : {0, 1, 2}) {
                    if (m == 1 && scroll != 0) continue;  // nothing to scroll at x1
                    QTest::addRow("%d %%, x%d, scroll %d", percent, m, scroll)
                        << percent << m << scroll << (m % 3 == 0);
                }
            }
        }
    }
    void pressReachesTheCellOfX1() {
        QFETCH(int, percent);
        QFETCH(int, magnification);
        QFETCH(int, scroll);
        QFETCH(bool, landscape);
        Form1 form;
        form.setZoomPercent(percent);
        CanvasViewport* viewport = form.viewport();
        viewport->magnifyAbout(magnification, QPointF(0, 0));
        QCOMPARE(viewport->magnification(), magnification);
        const QPoint most = viewport->magnifier().maxScroll();
        viewport->setScroll(most * scroll / 2);
        QCOMPARE(viewport->magnifier().scroll(), most * scroll / 2);
        if (landscape) QTest::mouseClick(form.control(Control::Landschaft), Qt::LeftButton);
        const zil::PageGeometry page = form.logic().state().geometry;
        const QSize inner = viewport->magnifier().viewportSize();
        int seen = 0;
        for (const QPoint p : {QPoint(3, 3), QPoint(inner.width() / 2, inner.height() / 2),
                               QPoint(inner.width() - 1, inner.height() - 1)}) {
            const CellPlace cell = expectedCell(viewport->magnifier(), p, page);
            if (cell.row > page.rowLimit || cell.column > page.columnLimit) continue;
            Form1 reference;
            if (landscape) {
                QTest::mouseClick(reference.control(Control::Landschaft), Qt::LeftButton);
            }
            // What the window at x1 and 100 % delivers for that window pixel
            // (QTest would take (0, 0) for the widget's middle).
            const QPointF window = viewport->magnifier().toWindow(p);
            const QPointF pixel(std::floor(window.x()), std::floor(window.y()));
            reference.logic().mousePress(zil::MouseButtons::Left, pixel.x(), pixel.y());
            reference.logic().mouseRelease(zil::MouseButtons::Left, pixel.x(), pixel.y());
            QVERIFY(onlyCellIs(reference.logic().state().cellGrid, cell, zil::penBlack));

            form.logic().state().cellGrid = zil::CellGrid();
            form.logic().canvas().clear();
            click(form, viewport->pos() + p);
            QVERIFY2(form.logic().state().cellGrid == reference.logic().state().cellGrid,
                     qPrintable(QStringLiteral("at (%1, %2)").arg(p.x()).arg(p.y())));
            QVERIFY(pixelsOf(form.logic().canvas()) == pixelsOf(reference.logic().canvas()));
            // The view shows the box black where it is in sight (it lies half
            // a cell above and left of the cell's band, up to 7 pixels
            // higher at the bottom of the page).
            viewport->clearFocus();
            const QImage shot = viewOf(form)->grab().toImage();
            const QRect box = viewOf(form)->viewRect(zil::qt::cellBoxPixels(page, cell));
            const QRect shown = box & viewOf(form)->drawingArea() & viewOf(form)->rect();
            if (shown.isEmpty()) continue;
            QCOMPARE(shot.pixel(shown.center()) | 0xFF000000u, zil::kBlackPixel);
            ++seen;
        }
        QVERIFY(seen > 0);
    }

    // The magnified page is enlarged nearest-neighbour: view pixel P shows
    // raster pixel floor((P + scroll) * 100 / (percent * m)) - 2, at every
    // magnification, on window zooms that make whole and fractional scales,
    // scrolled by odd amounts and to the far corner; written row by row into
    // an image (as into the window's backing store) and drawn band by band
    // into a pixmap. Every raster pixel has a colour of its own, so that a
    // row or column off by one, or a run written too long, shows.
    void magnifiedPageIsScaledNearestNeighbour_data() {
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("magnification");
        QTest::addColumn<bool>("farCorner");
        for (const int percent : {100, 75, 125}) {
            for (const int m : zil::qt::kMagnifications) {
                if (m == 1) continue;
                for (const bool far : {false, true}) {
                    QTest::addRow("%d %%, x%d, %s", percent, m, far ? "far corner" : "odd scroll")
                        << percent << m << far;
                }
            }
        }
    }
    void magnifiedPageIsScaledNearestNeighbour() {
        QFETCH(int, percent);
        QFETCH(int, magnification);
        QFETCH(bool, farCorner);
        Form1 form;
        form.setZoomPercent(percent);
        CanvasViewport* viewport = form.viewport();
        viewport->magnifyAbout(magnification, QPointF(0, 0));
        const QPoint most = viewport->magnifier().maxScroll();
        const QPoint scroll = farCorner ? most : QPoint(most.x() / 3 | 1, most.y() / 5 | 1);
        viewport->setScroll(scroll);
        QCOMPARE(viewport->magnifier().scroll(), scroll);
        viewport->clearFocus();
        zil::Raster& raster = form.logic().canvas();
        std::uint32_t* pixels = raster.data();
        for (int y = 0; y < zil::kCanvasHeightPx; ++y) {
            for (int x = 0; x < zil::kCanvasWidthPx; ++x) {
                pixels[y * zil::kCanvasWidthPx + x] = 0xFF000000u | std::uint32_t(y << 10 | x);
            }
        }
        CanvasView* view = viewOf(form);
        QImage image(view->size(), QImage::Format_RGB32);
        view->render(&image);
        const QRect area = view->drawingArea() & view->rect();
        QVERIFY(!area.isEmpty());
        const int scale = percent * magnification;
        for (const QImage& shot : {view->grab().toImage(), image}) {
            int wrong = 0;
            for (int y = area.top(); y <= area.bottom(); ++y) {
                const int ry = (y + scroll.y()) * 100 / scale - 2;
                for (int x = area.left(); x <= area.right(); ++x) {
                    const int rx = (x + scroll.x()) * 100 / scale - 2;
                    wrong += (shot.pixel(x, y) | 0xFF000000u) != raster.pixel(rx, ry);
                }
            }
            QCOMPARE(wrong, 0);
        }
    }

    // The case the text names: x4, scrolled to the far corner, a drag
    // paints the last cells of the page and the view shows them.
    void drawsAtX4ScrolledToTheFarCorner() {
        Form1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        CanvasViewport* viewport = form.viewport();
        viewport->magnifyAbout(4, QPointF(0, 0));
        viewport->setScroll(viewport->magnifier().maxScroll());
        QVERIFY(viewport->horizontalBar()->isVisible() && viewport->verticalBar()->isVisible());
        QCOMPARE(viewport->horizontalBar()->value(), viewport->horizontalBar()->maximum());
        CanvasView* view = viewOf(form);
        const zil::PageGeometry page = form.logic().state().geometry;
        const CellPlace last{page.rowLimit, page.columnLimit};
        const CellPlace before{page.rowLimit, page.columnLimit - 1};
        // The middle of the cell's band, which its box does not always cover.
        const auto pointOf = [&](CellPlace cell) {
            const QPointF middle = zil::qt::cellCentre(page, cell);
            const Zoom zoom = viewport->magnifier().pageZoom();
            return viewport->pos() +
                   QPoint(zoom.edge(static_cast<int>(middle.x())),
                          zoom.edge(static_cast<int>(middle.y()))) -
                   viewport->magnifier().scroll();
        };
        QTest::mousePress(&form, Qt::LeftButton, {}, pointOf(before));
        QTest::mouseMove(&form, pointOf(last));
        QTest::mouseRelease(&form, Qt::LeftButton, {}, pointOf(last));
        const zil::CellGrid& grid = form.logic().state().cellGrid;
        QCOMPARE(grid(last.row, last.column), zil::penBlack);
        QCOMPARE(grid(before.row, before.column), zil::penBlack);
        QCOMPARE(form.logic().history().undoSteps(), std::size_t{1});
        viewport->clearFocus();
        const QImage shot = view->grab().toImage();
        for (const CellPlace cell : {before, last}) {
            const QRect box = view->viewRect(zil::qt::cellBoxPixels(page, cell));
            QVERIFY(view->rect().contains(box));
            QCOMPARE(shot.pixel(box.center()) | 0xFF000000u, zil::kBlackPixel);
        }
    }

    // Strg+wheel magnifies about the pointer: the cell under it stays under
    // it, up to x16 from anywhere in the viewport, and down again from the
    // middle of the page; Strg+Plus/Minus step about the centre, Strg+0
    // shows the whole page.
    void magnifiesAboutThePointer_data() {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<bool>("landscape");
        QTest::newRow("top left") << QPoint(0, 0) << false;
        QTest::newRow("inside") << QPoint(123, 457) << false;
        QTest::newRow("middle, landscape") << QPoint(327, 325) << true;
        QTest::newRow("bottom right") << QPoint(653, 650) << false;
        QTest::newRow("near the right edge") << QPoint(640, 17) << true;
    }
    void magnifiesAboutThePointer() {
        QFETCH(QPoint, at);
        QFETCH(bool, landscape);
        Form1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        if (landscape) QTest::mouseClick(form.control(Control::Landschaft), Qt::LeftButton);
        CanvasViewport* viewport = form.viewport();
        const zil::PageGeometry page = form.logic().state().geometry;
        const Magnifier& m = viewport->magnifier();
        const CellPlace cell = zil::qt::cellAt(page, m.toWindow(at));
        const int window = static_cast<int>(std::floor(m.toWindow(at).x()));
        for (const int step : {2, 3, 4, 6, 8, 12, 16}) {
            wheel(viewport, at, 1, Qt::ControlModifier);
            QCOMPARE(viewport->magnification(), step);
            QCOMPARE(zil::qt::cellAt(page, m.toWindow(at)), cell);
            // The very window pixel, not just its cell.
            QCOMPARE(static_cast<int>(std::floor(m.toWindow(at).x())), window);
        }
        wheel(viewport, at, 1, Qt::ControlModifier);
        QCOMPARE(viewport->magnification(), 16);  // the largest stays
        // Down again about a point in the page's middle, where no edge holds
        // the page back.
        viewport->setScroll(m.maxScroll() / 2);
        const QPoint middle(300, 300);
        const CellPlace centre = zil::qt::cellAt(page, m.toWindow(middle));
        for (const int step : {12, 8, 6, 4}) {
            wheel(viewport, middle, -1, Qt::ControlModifier);
            QCOMPARE(viewport->magnification(), step);
            QCOMPARE(zil::qt::cellAt(page, m.toWindow(middle)), centre);
        }
        // The keys: about the centre; Strg+0 the whole page again.
        const QPoint mid = viewOf(form)->rect().center();
        const CellPlace inMiddle = zil::qt::cellAt(page, m.toWindow(mid));
        QTest::keySequence(&form, QKeySequence(Qt::CTRL | Qt::Key_Plus));
        QCOMPARE(viewport->magnification(), 6);
        QCOMPARE(zil::qt::cellAt(page, m.toWindow(mid)), inMiddle);
        QTest::keySequence(&form, QKeySequence(Qt::CTRL | Qt::Key_Minus));
        QCOMPARE(viewport->magnification(), 4);
        QCOMPARE(zil::qt::cellAt(page, m.toWindow(mid)), inMiddle);
        QTest::keySequence(&form, QKeySequence(Qt::CTRL | Qt::Key_0));
        QCOMPARE(viewport->magnification(), 1);
        QCOMPARE(m.scroll(), QPoint(0, 0));
        QVERIFY(!viewport->horizontalBar()->isVisible() && !viewport->verticalBar()->isVisible());
        QCOMPARE(viewOf(form)->geometry(), QRect(0, 0, 654, 651));
    }

    // The wheel scrolls down, Umschalt+wheel across; the middle button drags
    // the page and still reaches the logic, painting nothing.
    void wheelAndMiddleButtonScroll() {
        Form1 form;
        CanvasViewport* viewport = form.viewport();
        viewport->magnifyAbout(4, QPointF(0, 0));
        const Magnifier& m = viewport->magnifier();
        viewport->setScroll(QPoint(0, 0));
        wheel(viewport, QPoint(100, 100), -2, Qt::NoModifier);
        QVERIFY(m.scroll().y() > 0);
        QCOMPARE(m.scroll().x(), 0);
        const int down = m.scroll().y();
        wheel(viewport, QPoint(100, 100), -1, Qt::ShiftModifier);
        QVERIFY(m.scroll().x() > 0);
        QCOMPARE(m.scroll().y(), down);
        wheel(viewport, QPoint(100, 100), 50, Qt::NoModifier);
        QCOMPARE(m.scroll().y(), 0);  // never before the page

        // A left press starts a stroke; the middle button's press ends it
        // as any other button's does, and its drag moves the page.
        form.logic().state().cellGrid = zil::CellGrid();
        const QPoint from(300, 300), to(250, 200);
        const QPoint before = m.scroll();
        QTest::mousePress(&form, Qt::MiddleButton, {}, from);
        QTest::mouseMove(&form, to);
        QTest::mouseRelease(&form, Qt::MiddleButton, {}, to);
        QCOMPARE(m.scroll(), before + (from - to));
        QVERIFY(form.logic().state().cellGrid == zil::CellGrid());
        QVERIFY(!form.logic().state().isModified);
    }

    // Lines are drawn where a cell is at least 8 screen pixels wide, and only
    // with the grid on; every tenth darker; cells keep their colours.
    void gridIsDrawnWhereCellsAreLargeEnough_data() {
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("magnification");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<bool>("drawn");
        // A portrait cell is 4 units wide, a landscape one 6.
        QTest::newRow("x1") << 100 << 1 << false << false;
        QTest::newRow("x1 at 300 %") << 300 << 1 << false << true;
        QTest::newRow("x2") << 100 << 2 << false << true;
        QTest::newRow("x2 at 75 %") << 75 << 2 << false << false;
        QTest::newRow("x1, landscape, 125 %") << 125 << 1 << true << false;
        QTest::newRow("x1, landscape, 150 %") << 150 << 1 << true << true;
        QTest::newRow("x3 at 50 %") << 50 << 3 << false << false;
        QTest::newRow("x4 at 50 %") << 50 << 4 << false << true;
        QTest::newRow("x16") << 100 << 16 << true << true;
    }
    void gridIsDrawnWhereCellsAreLargeEnough() {
        QFETCH(int, percent);
        QFETCH(int, magnification);
        QFETCH(bool, landscape);
        QFETCH(bool, drawn);
        Form1 form;
        form.setZoomPercent(percent);
        if (landscape) QTest::mouseClick(form.control(Control::Landschaft), Qt::LeftButton);
        CanvasViewport* viewport = form.viewport();
        viewport->magnifyAbout(magnification, QPointF(0, 0));
        CanvasView* view = viewOf(form);
        const zil::PageGeometry page = form.logic().state().geometry;
        // A black cell, a marker cell and white ones beside them.
        const auto centreOf = [&](CellPlace cell) {
            const QPointF w = zil::qt::cellCentre(page, cell);
            const Zoom zoom(percent * magnification);
            return QPoint(zoom.edge(static_cast<int>(w.x())), zoom.edge(static_cast<int>(w.y())));
        };
        click(form, centreOf({2, 2}));
        QTest::mouseClick(form.control(Control::Weitere), Qt::LeftButton);
        QTest::mouseClick(form.control(Control::Wertsetzen), Qt::LeftButton);
        click(form, centreOf({2, 4}));
        viewport->clearFocus();
        for (const bool on : {false, true}) {
            viewport->setGrid(on);
            QCOMPARE(view->gridDrawn(), on && drawn);
            const QImage shot = view->grab().toImage();
            const QRect area = view->drawingArea() & view->rect();
            int grey = 0;
            for (int y = area.top(); y <= area.bottom(); ++y) {
                for (int x = area.left(); x <= area.right(); ++x) {
                    const QRgb c = shot.pixel(x, y);
                    grey += c == CanvasView::kGridLight || c == CanvasView::kGridDark;
                }
            }
            QCOMPARE(grey > 0, on && drawn);
            if (!(on && drawn)) continue;
            // The line before column 11 is dark, before column 12 light.
            const QRect row1 = view->viewRect(zil::qt::cellBoxPixels(page, {3, 11}));
            const QRect next = view->viewRect(zil::qt::cellBoxPixels(page, {3, 12}));
            if (view->rect().contains(next)) {
                QCOMPARE(shot.pixel(row1.left(), row1.center().y()), CanvasView::kGridDark);
                QCOMPARE(shot.pixel(next.left(), next.center().y()), CanvasView::kGridLight);
            }
            // The cells keep their colours inside the lines.
            for (const auto& [cell, colour] : {std::pair{CellPlace{2, 2}, zil::kBlackPixel},
                                               std::pair{CellPlace{2, 4}, zil::kForegroundPixel},
                                               std::pair{CellPlace{2, 3}, zil::kWhitePixel}}) {
                const QRect box = view->viewRect(zil::qt::cellBoxPixels(page, cell));
                QCOMPARE(shot.pixel(box.center()) | 0xFF000000u, colour);
            }
        }
    }

    // Strg+G switches the grid, and the setting outlives the window.
    void gridIsRemembered() {
        QTemporaryDir dir;
        QSettings settings(dir.filePath(QStringLiteral("grid.ini")), QSettings::IniFormat);
        {
            Form1 first;
            first.startOnScreen(settings);
            QVERIFY(!first.viewport()->grid());
            first.show();
            QVERIFY(QTest::qWaitForWindowActive(&first));
            QTest::keySequence(&first, QKeySequence(Qt::CTRL | Qt::Key_G));
            QVERIFY(first.viewport()->grid());
        }
        QCOMPARE(settings.value(QStringLiteral("view/grid")).toBool(), true);
        Form1 second;
        second.startOnScreen(settings);
        QVERIFY(second.viewport()->grid());
        // The magnifier is not remembered: every start shows the whole page.
        QCOMPARE(second.viewport()->magnification(), 1);
    }

    // Larger, the panel stays at the right edge and the credit line at the
    // bottom, the viewport takes the rest; presses keep their meaning.
    void resizedWindowGrowsTheViewport() {
        Form1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QSize grown(1200, 900);
        form.resize(grown);
        QTRY_COMPARE(form.size(), grown);
        const int wider = 1200 - 788, taller = 900 - 673;
        QCOMPARE(form.viewport()->geometry(), QRect(0, 0, 654 + wider, 651 + taller));
        QCOMPARE(form.control(Control::beenden)->geometry(), QRect(664 + wider, 640, 113, 25));
        QCOMPARE(form.control(Control::Picture2)->geometry(), QRect(696 + wider, 16, 57, 17));
        QCOMPARE(form.control(Control::Text2)->pos(), QPoint(16, 656 + taller));
        // The page stays at the top-left, whole, without scroll bars.
        QCOMPARE(viewOf(form)->drawingArea(), QRect(2, 2, 650, 647));
        QVERIFY(!form.viewport()->horizontalBar()->isVisible());
        // The panel's background (to the right of "Ende"'s column): still
        // beyond the page for the logic; the canvas as before.
        auto* readout = qobject_cast<zil::qt::ReadoutBox*>(form.control(Control::Picture2));
        QTest::mouseMove(&form, QPoint(10, 20));
        QCOMPARE(readout->text(), QStringLiteral(" 3 : 4 "));
        QTest::mouseMove(&form, QPoint(782 + wider, 300));
        QCOMPARE(readout->text(), QString());
        QTest::mouseClick(form.control(Control::Command6), Qt::LeftButton);
        QVERIFY(form.logic().isShown(Control::links));
        click(form, QPoint(10, 20));
        QCOMPARE(form.logic().state().cellGrid(4, 3), zil::penBlack);
        // Not smaller than the layout.
        form.resize(600, 500);
        QTRY_COMPARE(form.size(), QSize(788, 673));
        QCOMPARE(form.viewport()->geometry(), QRect(0, 0, 654, 651));
    }

    // Where the window's frame goes after a step: inside the screen's room,
    // moved up and left as needed; steps that cannot fit are not offered.
    void windowNeverLeavesTheScreen_data() {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QPoint>("at");  // where the frame was
        QTest::newRow("800 x 600") << QRect(0, 0, 800, 600) << QPoint(0, 0);
        QTest::newRow("1024 x 768, window at the right")
            << QRect(0, 0, 1024, 768) << QPoint(200, 90);
        QTest::newRow("1280 x 1024") << QRect(0, 0, 1280, 1024) << QPoint(100, 50);
        QTest::newRow("1280 x 1024, bottom right") << QRect(0, 0, 1280, 1024) << QPoint(1200, 1000);
        QTest::newRow("1920 x 1040, panel on top") << QRect(0, 40, 1920, 1040) << QPoint(0, 40);
        QTest::newRow("second screen") << QRect(1920, 0, 1280, 1000) << QPoint(2500, 300);
        QTest::newRow("3840 x 2100") << QRect(0, 0, 3840, 2100) << QPoint(3000, 1500);
        QTest::newRow("tiny") << QRect(0, 0, 300, 200) << QPoint(50, 50);
    }
    void windowNeverLeavesTheScreen() {
        QFETCH(QRect, available);
        QFETCH(QPoint, at);
        // A frame, a title bar and a menu bar around Form1, as measured.
        for (const QSize extra : {zil::qt::kGuessedFrame, QSize(8, 61), QSize(0, 25)}) {
            const int largest = zil::qt::largestFittingStep(available.size(), extra);
            for (const int step : zil::qt::kZoomSteps) {
                const Zoom zoom(step);
                const QRect frame(at, QSize(zoom.edge(zil::kClientWidth) + extra.width(),
                                            zoom.edge(zil::kClientHeight) + extra.height()));
                const QRect placed(zil::qt::keepOnScreen(frame, available), frame.size());
                if (step <= largest && available.size().boundedTo(frame.size()) == frame.size()) {
                    QVERIFY2(available.contains(placed),
                             qPrintable(QStringLiteral("%1 %").arg(step)));
                } else if (step <= largest) {
                    // Only the smallest step, on a screen too small for any:
                    // its top-left corner, title bar and menu stay in reach.
                    QCOMPARE(step, zil::qt::kZoomSteps.front());
                    QCOMPARE(placed.topLeft(), available.topLeft());
                } else {
                    // Not offered: it could not lie on the screen anywhere.
                    QVERIFY(frame.width() > available.width() ||
                            frame.height() > available.height());
                }
                // Moved only as far as needed: up and left, never down or right.
                QVERIFY(placed.x() <= std::max(at.x(), available.x()));
                QVERIFY(placed.y() <= std::max(at.y(), available.y()));
            }
        }
    }

    // The real window on the (offscreen) screen: the largest step from the
    // screen's bottom-right corner keeps every part of the frame on it.
    void windowStepStaysOnTheScreen() {
        QTemporaryDir dir;
        QSettings settings(dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
        zil::qt::MainFrame frame(settings);
        Form1& form = frame.form();
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        form.startOnScreen(settings);
        const QRect available = frame.screen()->availableGeometry();
        form.setZoomPercent(50);
        frame.move(available.bottomRight() - QPoint(frame.width(), frame.height()) / 2);
        const int largest = form.largestZoomHere();
        form.setZoomPercent(largest);
        QCOMPARE(form.zoomPercent(), largest);
        QTRY_VERIFY(available.contains(frame.frameGeometry()));
        QCOMPARE(form.size(), QSize(Zoom(largest).edge(788), Zoom(largest).edge(673)));
    }

    // The frame starts as it always did: the layout's size under the menu
    // bar and beside the tools, the page whole at x1, no scroll bars, no grid unless remembered.
    void startSizeIsUnchanged() {
        QTemporaryDir dir;
        QSettings settings(dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
        zil::qt::MainFrame frame(settings);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        Form1& form = frame.form();
        QCOMPARE(form.size(), QSize(788, 673));
        QCOMPARE(frame.size(),
                 QSize(788 + frame.toolBar()->width(), 673 + frame.menuBar()->height()));
        QCOMPARE(frame.minimumSize(), frame.size());
        QVERIFY(frame.maximumSize().width() > 788);  // it can grow
        QCOMPARE(form.viewport()->geometry(), QRect(0, 0, 654, 651));
        QCOMPARE(form.control(Control::Picture1)->geometry(), QRect(0, 0, 654, 651));
        QCOMPARE(form.viewport()->magnification(), 1);
        QVERIFY(!form.viewport()->horizontalBar()->isVisible());
        QVERIFY(!form.viewport()->verticalBar()->isVisible());
        QVERIFY(!form.viewport()->grid());
    }

    // Tab into the canvas shows the cursor at row 1, column 1; arrows move
    // it and the readout follows; Leertaste paints its cell; Umschalt+arrows
    // paint every cell they pass, one stroke, one undo step.
    void keyboardDraws_data() {
        QTest::addColumn<bool>("landscape");
        QTest::newRow("portrait") << false;
        QTest::newRow("landscape") << true;
    }
    void keyboardDraws() {
        QFETCH(bool, landscape);
        Form1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        if (landscape) QTest::mouseClick(form.control(Control::Landschaft), Qt::LeftButton);
        const std::size_t steps = form.logic().history().undoSteps();
        CanvasViewport* viewport = form.viewport();
        CanvasView* view = viewOf(form);
        auto* readout = qobject_cast<zil::qt::ReadoutBox*>(form.control(Control::Picture2));
        // At start the keys are the panel's and no cursor shows.
        QCOMPARE(QApplication::focusWidget(), form.control(Control::Command2));
        QVERIFY(!view->cellCursor());
        form.control(Control::beenden)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), viewport);
        QCOMPARE(view->cellCursor(), CellPlace({1, 1}));
        QCOMPARE(readout->text(), QStringLiteral(" 1 : 1 "));

        QTest::keyClick(viewport, Qt::Key_Space);
        const zil::CellGrid& grid = form.logic().state().cellGrid;
        QCOMPARE(grid(1, 1), zil::penBlack);
        QCOMPARE(form.logic().history().undoSteps(), steps + 1);
        // Up and left at the first cell: it stays.
        QTest::keyClick(viewport, Qt::Key_Up);
        QTest::keyClick(viewport, Qt::Key_Left);
        QCOMPARE(view->cellCursor(), CellPlace({1, 1}));
        for (int i = 0; i < 3; ++i) QTest::keyClick(viewport, Qt::Key_Right);
        QTest::keyClick(viewport, Qt::Key_Down);
        QCOMPARE(view->cellCursor(), CellPlace({2, 4}));
        QCOMPARE(readout->text(), QStringLiteral(" 4 : 2 "));
        QCOMPARE(grid(2, 4), zil::penUnset);  // moving paints nothing

        // Umschalt held: (2, 4) to (2, 7), then (3, 7), as one stroke.
        QTest::keyPress(viewport, Qt::Key_Shift);
        for (int i = 0; i < 3; ++i) shiftedKey(viewport, Qt::Key_Right);
        shiftedKey(viewport, Qt::Key_Down);
        QTest::keyRelease(viewport, Qt::Key_Shift);
        for (const auto& [row, column] : {std::pair{2, 4}, {2, 5}, {2, 6}, {2, 7}, {3, 7}}) {
            QCOMPARE(grid(row, column), zil::penBlack);
        }
        QCOMPARE(grid(3, 6), zil::penUnset);
        QCOMPARE(readout->text(), QStringLiteral(" 7 : 3 "));
        QCOMPARE(form.logic().history().undoSteps(), steps + 2);
        form.undo();
        for (const auto& [row, column] : {std::pair{2, 4}, {2, 5}, {2, 6}, {2, 7}, {3, 7}}) {
            QCOMPARE(grid(row, column), zil::penUnset);
        }
        QCOMPARE(grid(1, 1), zil::penBlack);

        // The keys paint at the middle of the cell's band: the same cells as
        // the mouse there, in the same boxes.
        Form1 mouse;
        if (landscape) QTest::mouseClick(mouse.control(Control::Landschaft), Qt::LeftButton);
        const QPointF middle = zil::qt::cellCentre(form.logic().state().geometry, {1, 1});
        click(mouse, middle.toPoint());
        form.logic().state().cellGrid = zil::CellGrid();
        form.logic().canvas().clear();
        for (int i = 0; i < 6; ++i) QTest::keyClick(viewport, Qt::Key_Left);
        QTest::keyClick(viewport, Qt::Key_Up);
        QTest::keyClick(viewport, Qt::Key_Up);
        QTest::keyClick(viewport, Qt::Key_Space);
        QVERIFY(grid == mouse.logic().state().cellGrid);
        QVERIFY(pixelsOf(form.logic().canvas()) == pixelsOf(mouse.logic().canvas()));

        // Elsewhere the arrows are not the canvas's; the cursor hides.
        form.control(Control::Command1)->setFocus();
        QCOMPARE(QApplication::focusWidget(), form.control(Control::Command1));
        QVERIFY(!view->cellCursor());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QCOMPARE(viewport->cursorCell(), CellPlace({1, 1}));
    }

    // The cursor stays within the pen's rows and columns; at x8 the view
    // scrolls to keep it in sight; a press puts it on the press's cell.
    void cursorStaysOnThePageAndInSight() {
        Form1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        CanvasViewport* viewport = form.viewport();
        CanvasView* view = viewOf(form);
        viewport->magnifyAbout(8, QPointF(0, 0));
        viewport->setFocus(Qt::TabFocusReason);
        const zil::PageGeometry page = form.logic().state().geometry;
        // What shows of the cursor's cell (the first row's and column's boxes
        // reach into the border).
        const auto inSight = [&] {
            const QRect box = view->viewRect(zil::qt::cellBoxPixels(page, viewport->cursorCell()));
            return view->rect().contains(box & view->drawingArea());
        };
        for (int i = 0; i < page.columnLimit + 5; ++i) {
            QTest::keyClick(viewport, Qt::Key_Right);
            QVERIFY(inSight());
        }
        for (int i = 0; i < page.rowLimit + 5; ++i) {
            QTest::keyClick(viewport, Qt::Key_Down);
            QVERIFY(inSight());
        }
        QVERIFY(view->rect().contains(view->cursorFrame()));
        QCOMPARE(viewport->cursorCell(), CellPlace({page.rowLimit, page.columnLimit}));
        // The switch to landscape brings it within that format's limits.
        QTest::mouseClick(form.control(Control::Landschaft), Qt::LeftButton);
        const zil::PageGeometry landscape = form.logic().state().geometry;
        QCOMPARE(viewport->cursorCell(),
                 CellPlace({std::min(page.rowLimit, landscape.rowLimit),
                            std::min(page.columnLimit, landscape.columnLimit)}));
        // A press on the page: the cursor goes to its cell, the canvas has the keys.
        viewport->magnifyAbout(1, QPointF(0, 0));
        form.control(Control::Command1)->setFocus();
        QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, QPoint(100, 100));
        QCOMPARE(QApplication::focusWidget(), viewport);
        QCOMPARE(view->cellCursor(), zil::qt::cellAt(landscape, QPointF(100, 100)));
    }

    // A stroke's move at x8 repaints the painted cell's box and no more.
    void strokeMoveAtX8RepaintsOnlyTheCell() {
        Form1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        CanvasViewport* viewport = form.viewport();
        viewport->magnifyAbout(8, QPointF(0, 0));
        viewport->setScroll(QPoint(800, 900));
        CanvasView* view = viewOf(form);
        const QPoint from = viewport->pos() + QPoint(200, 200);
        QTest::mousePress(&form, Qt::LeftButton, {}, from);
        viewport->clearFocus();  // no cursor to repaint
        QTest::qWait(50);
        QRegion painted;
        struct Recorder : QObject {
            QRegion* region;
            explicit Recorder(QRegion* r) : region(r) {}
            bool eventFilter(QObject*, QEvent* event) override {
                if (event->type() == QEvent::Paint) {
                    *region += static_cast<QPaintEvent*>(event)->region();
                }
                return false;
            }
        } recorder(&painted);
        view->installEventFilter(&recorder);
        const std::vector<std::uint32_t> before = pixelsOf(form.logic().canvas());
        QTest::mouseMove(&form, from + QPoint(32, 0));  // one portrait cell on at x8
        QTRY_VERIFY(!painted.isEmpty());
        QTest::qWait(50);
        QTest::mouseRelease(&form, Qt::LeftButton, {}, from + QPoint(32, 0));
        const std::vector<std::uint32_t> after = pixelsOf(form.logic().canvas());
        QRect changed;
        for (int y = 0; y < zil::kCanvasHeightPx; ++y) {
            for (int x = 0; x < zil::kCanvasWidthPx; ++x) {
                const std::size_t i = std::size_t(y) * zil::kCanvasWidthPx + std::size_t(x);
                if (before[i] != after[i]) changed |= QRect(x, y, 1, 1);
            }
        }
        QCOMPARE(changed.size(), QSize(4, 6));
        QCOMPARE(painted, QRegion(view->viewRect(changed.translated(2, 2))));
    }

    // Ansicht holds the magnifier's steps and the grid; the window sizes sit
    // in its "Fenstergröße", greyed where the window would not fit.
    void viewMenuHoldsMagnifierGridAndWindowSizes() {
        QTemporaryDir dir;
        QSettings settings(dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
        zil::qt::MainFrame frame(settings);
        Form1& form = frame.form();
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        form.startOnScreen(settings);
        QMenu* view = nullptr;
        for (QAction* top : frame.menuBar()->actions()) {
            if (top->text() == QStringLiteral("&Ansicht")) view = top->menu();
        }
        QVERIFY(view != nullptr);
        const auto find = [](QMenu* menu, const QString& text) -> QAction* {
            for (QAction* a : menu->actions()) {
                if (a->text() == text) return a;
            }
            return nullptr;
        };
        QAction* sizes = find(view, QStringLiteral("Fenstergröße"));
        QVERIFY(sizes != nullptr && sizes->menu() != nullptr);
        const int largest = form.largestZoomHere();
        emit sizes->menu()->aboutToShow();
        for (const int step : zil::qt::kZoomSteps) {
            QAction* item = find(sizes->menu(), QStringLiteral("%1 %").arg(step));
            QVERIFY(item != nullptr);
            QCOMPARE(item->isEnabled(), step <= largest || step == form.zoomPercent());
            QCOMPARE(item->isChecked(), step == form.zoomPercent());
        }
        QVERIFY(find(sizes->menu(), QStringLiteral("Fenster vergrößern")) != nullptr);
        QVERIFY(find(sizes->menu(), QStringLiteral("Fenster verkleinern")) != nullptr);
        find(sizes->menu(), QStringLiteral("50 %"))->trigger();
        QCOMPARE(form.zoomPercent(), 50);
        QCOMPARE(form.size(), QSize(394, 337));

        QAction* in = find(view, QStringLiteral("Zellen vergrößern"));
        QAction* out = find(view, QStringLiteral("Zellen verkleinern"));
        QAction* whole = find(view, QStringLiteral("Ganze Seite"));
        QAction* grid = find(view, QStringLiteral("Gitter"));
        QVERIFY(in != nullptr && out != nullptr && whole != nullptr && grid != nullptr);
        QVERIFY(in->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Plus)));
        QCOMPARE(out->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Minus));
        QCOMPARE(whole->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_0));
        QCOMPARE(grid->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));
        QVERIFY(!out->isEnabled() && !whole->isEnabled());
        in->trigger();
        QCOMPARE(form.viewport()->magnification(), 2);
        QVERIFY(out->isEnabled() && whole->isEnabled());
        whole->trigger();
        QCOMPARE(form.viewport()->magnification(), 1);
        QVERIFY(grid->isCheckable() && !grid->isChecked());
        grid->trigger();
        QVERIFY(form.viewport()->grid() && grid->isChecked());
        QCOMPARE(settings.value(QStringLiteral("view/grid")).toBool(), true);
    }

    // The mapping itself: clamped scrolls, the content's size, ensureVisible.
    void magnifierKeepsScrollOnThePage() {
        Magnifier m;
        QCOMPARE(m.contentSize(), QSize(654, 651));
        QCOMPARE(m.maxScroll(), QPoint(0, 0));
        m.setScroll(QPoint(50, 50));
        QCOMPARE(m.scroll(), QPoint(0, 0));
        m.magnifyAbout(5, QPointF(0, 0));  // not a step
        QCOMPARE(m.magnification(), 1);
        m.magnifyAbout(3, QPointF(0, 0));
        QCOMPARE(m.contentSize(), QSize(1962, 1953));
        QCOMPARE(m.maxScroll(), QPoint(1962 - 654, 1953 - 651));
        m.setScroll(QPoint(5000, -4));
        QCOMPARE(m.scroll(), QPoint(1308, 0));
        m.ensureVisible(QRect(-10, 700, 20, 20));
        QCOMPARE(m.scroll(), QPoint(1298, 69));
        const QPointF corner = m.toWindow(QPointF(0, 0));
        m.setPercent(200);  // the top-left window point stays
        QCOMPARE(m.pageZoom().percent(), 600);
        QVERIFY(std::abs(m.toWindow(QPointF(0, 0)).x() - corner.x()) < 0.5 / 6);
        QVERIFY(std::abs(m.toWindow(QPointF(0, 0)).y() - corner.y()) < 0.5 / 6);
        QCOMPARE(Magnifier::nextMagnification(16, +1), 16);
        QCOMPARE(Magnifier::nextMagnification(1, -1), 1);
        QCOMPARE(Magnifier::nextMagnification(5, +1), 6);
        QCOMPARE(Magnifier::nextMagnification(6, -1), 4);
    }
};

QTEST_MAIN(CanvasViewportTest)
#include "canvas_viewport_test.moc"
