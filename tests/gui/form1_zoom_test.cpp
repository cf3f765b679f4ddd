// SPDX-License-Identifier: GPL-3.0-or-later
// Form1 zoomed: the keys that step the zoom, the whole window drawn at it,
// the canvas enlarged nearest-neighbour, presses mapped back to exactly the
// cell of 100 %, repaints kept to the painted cell, and the start zoom chosen
// for the screen and remembered.

#include <QPaintEvent>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <vector>

#include "qt/canvas_view.h"
#include "qt/form1.h"
#include "qt/panel_widgets.h"
#include "qt/pictures.h"
#include "qt/zoom.h"

using zil::Control;
using zil::qt::Form1;
using zil::qt::Zoom;

Q_DECLARE_METATYPE(std::optional<int>)

namespace {

std::vector<std::uint32_t> pixelsOf(const zil::Raster& raster) {
    return {raster.data(), raster.data() + zil::kCanvasWidthPx * zil::kCanvasHeightPx};
}

// Zooms the window and shows it; false if it never showed.
bool shownAt(Form1& form, int percent) {
    form.setZoomPercent(percent);
    form.show();
    return QTest::qWaitForWindowExposed(&form) && form.zoomPercent() == percent;
}

// Collects the rectangles a widget repaints.
class PaintRecorder : public QObject {
  public:
    explicit PaintRecorder(QWidget* widget) { widget->installEventFilter(this); }
    QRegion painted;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

}  // namespace

class Form1ZoomTest : public QObject {
    Q_OBJECT

  private slots:
    // Presses at the page's corners, inside it, beside it and on the panel,
    // in both formats: at 50 %, 200 % and 300 % every widget pixel that shows
    // a window pixel stores the cell and draws the box that a press on that
    // pixel stores and draws at 100 %.
    void pressStoresTheSameCellAsAt100_data() {
        QTest::addColumn<int>("percent");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QPoint>("at");  // window pixel at 100 %
        const struct {
            const char* name;
            bool landscape;
            QPoint at;
        } points[] = {
            {"portrait, first cell", false, {2, 2}},
            {"portrait, top right cell", false, {650, 2}},
            {"portrait, bottom left cell", false, {2, 646}},
            {"portrait, last cell", false, {650, 646}},
            {"portrait, below the page", false, {300, 648}},
            {"portrait, inside", false, {302, 298}},
            {"landscape, first cell", true, {2, 2}},
            {"landscape, last column", true, {644, 100}},
            {"landscape, last cell", true, {644, 648}},
            {"landscape, right of the page", true, {650, 100}},
            {"on the panel", false, {700, 300}},
            // The last pixels of cells: one pixel on is the next cell. At
            // 50 % no widget pixel shows an odd window pixel.
            {"portrait, last pixel of cell (2, 2)", false, {7, 11}},
            {"portrait, last pixel of the last cell", false, {651, 647}},
            {"landscape, last pixel of the last cell", true, {647, 651}},
        };
        for (const int percent : {50, 200, 300}) {
            for (const auto& p : points) {
                if (percent < 100 && (p.at.x() % 2 != 0 || p.at.y() % 2 != 0)) continue;
                QTest::addRow("%d %%, %s", percent, p.name) << percent << p.landscape << p.at;
            }
        }
    }
    void pressStoresTheSameCellAsAt100() {
        QFETCH(int, percent);
        QFETCH(bool, landscape);
        QFETCH(QPoint, at);
        Form1 reference, zoomed;
        zoomed.setZoomPercent(percent);
        QCOMPARE(zoomed.zoomPercent(), percent);
        for (Form1* form : {&reference, &zoomed}) {
            if (landscape) QTest::mouseClick(form->control(Control::Landschaft), Qt::LeftButton);
        }
        QTest::mousePress(&reference, Qt::LeftButton, {}, at);
        QTest::mouseRelease(&reference, Qt::LeftButton, {}, at);
        const Zoom zoom(percent);
        int presses = 0;
        for (int y = zoom.edge(at.y()); y < zoom.edge(at.y() + 1); ++y) {
            for (int x = zoom.edge(at.x()); x < zoom.edge(at.x() + 1); ++x) {
                QTest::mousePress(&zoomed, Qt::LeftButton, {}, QPoint(x, y));
                QTest::mouseRelease(&zoomed, Qt::LeftButton, {}, QPoint(x, y));
                ++presses;
            }
        }
        QCOMPARE(presses, percent >= 100 ? percent * percent / 10000 : 1);
        QVERIFY(zoomed.logic().state().cellGrid == reference.logic().state().cellGrid);
        QCOMPARE(zoomed.logic().state().isModified, 1);
        QVERIFY(pixelsOf(zoomed.logic().canvas()) == pixelsOf(reference.logic().canvas()));
    }

    // The view shows raster pixel floor(X * 100 / percent) - 2 at widget
    // pixel X, the same pixel a press there stands for: blocks of one colour,
    // sharp edges.
    void canvasIsScaledNearestNeighbour_data() {
        QTest::addColumn<int>("percent");
        for (const int percent : {50, 75, 125, 200, 300})
            QTest::addRow("%d %%", percent) << percent;
    }
    void canvasIsScaledNearestNeighbour() {
        QFETCH(int, percent);
        Form1 form;
        QVERIFY(shownAt(form, percent));
        const Zoom zoom(percent);
        // A few boxes in black and, with the marker, in red.
        for (const QPoint at : {QPoint(2, 2), QPoint(101, 57), QPoint(650, 646)}) {
            QTest::mouseClick(&form, Qt::LeftButton, {},
                              QPoint(zoom.edge(at.x()), zoom.edge(at.y())));
        }
        QTest::mouseClick(form.control(Control::Weitere), Qt::LeftButton);
        QTest::mouseClick(form.control(Control::Wertsetzen), Qt::LeftButton);
        QTest::mouseClick(&form, Qt::LeftButton, {}, QPoint(zoom.edge(300), zoom.edge(300)));

        auto* view = qobject_cast<zil::qt::CanvasView*>(form.control(Control::Picture1));
        // The cell cursor that the clicks put up frames a cell over the pixels.
        view->parentWidget()->clearFocus();
        const QRect area = view->drawingArea();
        QCOMPARE(area, zoom.rect(QRect(2, 2, zil::kCanvasWidthPx, zil::kCanvasHeightPx)));
        // Into a pixmap the view draws bands of rows; into an image (as into
        // the window's backing store) it writes the rows itself.
        QImage image(view->size(), QImage::Format_RGB32);
        view->render(&image);
        const zil::Raster& raster = form.logic().canvas();
        for (const QImage& shot : {view->grab().toImage(), image}) {
            int wrong = 0;
            for (int y = area.top(); y <= area.bottom(); ++y) {
                for (int x = area.left(); x <= area.right(); ++x) {
                    const int rx = x * 100 / percent - 2, ry = y * 100 / percent - 2;
                    wrong += (shot.pixel(x, y) | 0xFF000000u) != raster.pixel(rx, ry);
                }
            }
            QCOMPARE(wrong, 0);
        }
    }

    // A painting move repaints no more than the painted cell's box, at every
    // zoom. The move goes to the next cell, so the stroke joins nothing.
    void paintingMoveRepaintsOnlyTheCell_data() {
        QTest::addColumn<int>("percent");
        for (const int percent : zil::qt::kZoomSteps) QTest::addRow("%d %%", percent) << percent;
    }
    void paintingMoveRepaintsOnlyTheCell() {
        QFETCH(int, percent);
        Form1 form;
        QVERIFY(shownAt(form, percent));
        const Zoom zoom(percent);
        QTest::mousePress(&form, Qt::LeftButton, {}, QPoint(zoom.edge(100), zoom.edge(100)));
        QTest::qWait(50);
        const std::vector<std::uint32_t> before = pixelsOf(form.logic().canvas());
        QWidget* view = form.control(Control::Picture1);
        PaintRecorder recorder(view);
        QTest::mouseMove(&form, QPoint(zoom.edge(104), zoom.edge(100)));
        QTRY_VERIFY(!recorder.painted.isEmpty());
        QTest::qWait(50);
        QTest::mouseRelease(&form, Qt::LeftButton, {}, QPoint(zoom.edge(104), zoom.edge(100)));

        // The box the move painted, from the pixels that changed.
        const std::vector<std::uint32_t> after = pixelsOf(form.logic().canvas());
        QRect changed;
        for (int y = 0; y < zil::kCanvasHeightPx; ++y) {
            for (int x = 0; x < zil::kCanvasWidthPx; ++x) {
                const std::size_t i = std::size_t(y) * zil::kCanvasWidthPx + std::size_t(x);
                if (before[i] != after[i]) changed |= QRect(x, y, 1, 1);
            }
        }
        QCOMPARE(changed.size(), QSize(4, 6));  // the portrait box, far edges included
        QCOMPARE(recorder.painted, QRegion(zoom.rect(changed.translated(2, 2))));
    }

    // The window-size steps (Ansicht -> Fenstergröße) draw the whole window
    // at their size; the zoom keys are the magnifier's and leave it alone.
    void windowStepsDrawTheWholeWindow() {
        Form1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QSignalSpy changes(&form, &Form1::zoomChanged);
        for (const QKeySequence& key :
             {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Minus),
              QKeySequence(Qt::CTRL | Qt::Key_0)}) {
            QTest::keySequence(&form, key);
            QCOMPARE(form.zoomPercent(), 100);
        }
        QCOMPARE(changes.count(), 0);
        // A step set directly (the remembered one) is the whole window at that size.
        form.setZoomPercent(300);
        QCOMPARE(form.zoomPercent(), 300);
        // Everything three times its size: window, controls, fonts, pictures.
        QCOMPARE(form.size(), QSize(3 * 788, 3 * 673));
        QCOMPARE(form.control(Control::beenden)->geometry(), QRect(1992, 1920, 339, 75));
        QCOMPARE(form.control(Control::Picture1)->geometry(), QRect(0, 0, 1962, 1953));
        auto* readout = qobject_cast<zil::qt::ReadoutBox*>(form.control(Control::Picture2));
        QCOMPARE(readout->font().pixelSize(), 33);
        for (const Control image : {Control::links, Control::portrait}) {
            auto* button = qobject_cast<zil::qt::ImageButton*>(form.control(image));
            const QImage picture = button->picture().toImage();
            const QImage small = zil::qt::controlPicture(image).toImage();
            QCOMPARE(picture.size(), small.size() * 3);
            // Drawn at its size, not the small one enlarged.
            QVERIFY(picture != small.scaled(picture.size()));
            QVERIFY(picture !=
                    small.scaled(picture.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        }
    }

    // 100 % when it fits, the remembered step when that fits, else the
    // largest step that fits. Screen sizes are Qt's device-independent
    // pixels: a desktop scaled 2 x (QT_SCALE_FACTOR=2) gives half its pixels.
    void startZoomIsOneHundredOrTheRememberedThatFits_data() {
        QTest::addColumn<QSize>("available");
        QTest::addColumn<std::optional<int>>("remembered");
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("largest");
        QTest::newRow("1024 x 768") << QSize(1024, 768) << std::optional<int>() << 100 << 100;
        QTest::newRow("800 x 600") << QSize(800, 600) << std::optional<int>() << 75 << 75;
        QTest::newRow("1280 x 1024 at scale 2")
            << QSize(640, 512) << std::optional<int>() << 50 << 50;
        QTest::newRow("1920 x 1080 with a panel")
            << QSize(1920, 1040) << std::optional<int>() << 100 << 125;
        QTest::newRow("1600 x 1000") << QSize(1600, 960) << std::optional<int>() << 100 << 125;
        QTest::newRow("3840 x 2160") << QSize(3840, 2100) << std::optional<int>() << 100 << 300;
        QTest::newRow("tiny") << QSize(300, 200) << std::optional<int>() << 50 << 50;
        QTest::newRow("remembered, fits")
            << QSize(2560, 1560) << std::optional<int>(175) << 175 << 200;
        QTest::newRow("remembered, too large")
            << QSize(1024, 768) << std::optional<int>(300) << 100 << 100;
        QTest::newRow("remembered, no step")
            << QSize(1024, 768) << std::optional<int>(90) << 100 << 100;
    }
    void startZoomIsOneHundredOrTheRememberedThatFits() {
        QFETCH(QSize, available);
        QFETCH(std::optional<int>, remembered);
        QFETCH(int, percent);
        QFETCH(int, largest);
        QCOMPARE(zil::qt::startZoom(available, remembered), percent);
        QCOMPARE(zil::qt::largestFittingStep(available), largest);
        // The zoom keys stop at the largest step that fits.
        QCOMPARE(zil::qt::nextZoomStep(largest, +1, largest), largest);
        QCOMPARE(zil::qt::nextZoomStep(largest, -1, largest),
                 largest == 50 ? 50 : zil::qt::nextZoomStep(largest, -1));
    }

    // What the window adds around the form counts: with the tool bar left of
    // it, 125 % no longer fits a screen 1010 pixels wide.
    void startZoomCountsWhatTheWindowAdds() {
        const QSize available(1010, 1000);
        QCOMPARE(zil::qt::startZoom(available, 125, QSize(16, 70)), 125);
        QCOMPARE(zil::qt::startZoom(available, 125, QSize(56, 70)), 100);
    }

    // The zoom of the last run comes back, and every change is written.
    void zoomIsRememberedBetweenRuns() {
        QTemporaryDir dir;
        QSettings settings(dir.filePath(QStringLiteral("zoom.ini")), QSettings::IniFormat);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        {
            Form1 first;
            first.startOnScreen(settings);
            QCOMPARE(first.zoomPercent(), zil::qt::startZoom(screen.size(), std::nullopt));
            QVERIFY(screen.contains(first.geometry()));
            first.setZoomPercent(50);
        }
        QCOMPARE(settings.value(QStringLiteral("window/zoom")).toInt(), 50);
        Form1 second;
        second.startOnScreen(settings);
        QCOMPARE(second.zoomPercent(), 50);
        QVERIFY(screen.contains(second.geometry()));
    }
};

QTEST_MAIN(Form1ZoomTest)
#include "form1_zoom_test.moc"
