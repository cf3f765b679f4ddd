// SPDX-License-Identifier: GPL-3.0-or-later
// The selection drawn over the canvas: the dashed frame hugs the selected
// cells' boxes, and a floating block covers its place opaquely, its cells
// where they would be written.

#include "qt/selection_overlay.h"

#include <QImage>
#include <QPainter>
#include <QTest>

using zil::CellBlock;
using zil::CellGrid;
using zil::kLandscapeGeometry;
using zil::kPortraitGeometry;
using zil::PageGeometry;
using zil::Selection;
using zil::SelectionPage;
using zil::qt::cellPixels;
using zil::qt::paintSelection;
using zil::qt::selectionBounds;

namespace {

constexpr int kBorder = 2;
constexpr QRgb kGrey = 0xFF808080u;  // a background no part of the overlay has

QImage painted(const Selection& selection, const PageGeometry& page) {
    QImage image(654, 651, QImage::Format_RGB32);
    image.fill(kGrey);
    QPainter p(&image);
    paintSelection(p, selection, page, kBorder, [](const QRect& r) { return r; });
    return image;
}

}  // namespace

class SelectionOverlayTest : public QObject {
    Q_OBJECT

  private slots:
    void nothingSelectedPaintsNothing() {
        const Selection none;
        const QImage image = painted(none, kPortraitGeometry);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) QCOMPARE(image.pixel(x, y), kGrey);
        }
        QVERIFY(selectionBounds(none, kPortraitGeometry, kBorder, [](const QRect& r) {
                    return r;
                }).isEmpty());
    }

    // The frame runs just outside the boxes of cells (3, 4) to (5, 9): its
    // pixels are black dashes on white; the cells inside are left alone.
    void frameHugsTheSelectedCells_data() {
        QTest::addColumn<bool>("portrait");
        QTest::newRow("portrait") << true;
        QTest::newRow("landscape") << false;
    }
    void frameHugsTheSelectedCells() {
        QFETCH(bool, portrait);
        const PageGeometry& page = portrait ? kPortraitGeometry : kLandscapeGeometry;
        CellGrid grid{};
        Selection selection;
        selection.select(
            SelectionPage{grid, page.rowLimit, page.columnLimit, zil::PageFormat::Portrait}, 3, 4,
            5, 9);
        const QImage image = painted(selection, page);
        const QRect cells = cellPixels(page, 3, 4, kBorder).united(cellPixels(page, 5, 9, kBorder));
        int black = 0, white = 0;
        for (int x = cells.left(); x <= cells.right(); ++x) {
            const QRgb top = image.pixel(x, cells.top() - 1);
            QVERIFY(top == 0xFF000000u || top == 0xFFFFFFFFu);
            (top == 0xFF000000u ? black : white)++;
        }
        QVERIFY(black > 0);
        QVERIFY(white > 0);
        for (int y = cells.top(); y <= cells.bottom(); ++y) {
            const QRgb left = image.pixel(cells.left() - 1, y);
            QVERIFY(left == 0xFF000000u || left == 0xFFFFFFFFu);
            for (int x = cells.left(); x <= cells.right(); ++x) QCOMPARE(image.pixel(x, y), kGrey);
        }
        QCOMPARE(image.pixel(cells.left() - 3, cells.top() + 2), kGrey);
        QVERIFY(selectionBounds(selection, page, kBorder, [](const QRect& r) {
                    return r;
                }).contains(cells.adjusted(-1, -1, 1, 1)));
    }

    // A lifted block moved by (2, 3): white cells too cover what is under
    // them; black is black and the marker red.
    void floatingBlockIsOpaque() {
        const PageGeometry& page = kPortraitGeometry;
        CellGrid grid{};
        grid(10, 10) = zil::penBlack;
        grid(10, 11) = zil::penMarker;
        grid(11, 10) = zil::penWhite;
        const SelectionPage at{grid, page.rowLimit, page.columnLimit, zil::PageFormat::Portrait};
        Selection selection;
        selection.select(at, 10, 10, 11, 11);
        selection.press(at, 1, 10, 10);
        selection.release(at, 1, 12, 13);
        QVERIFY(selection.floating());
        const QImage image = painted(selection, page);
        const auto centre = [&](int row, int column) {
            return image.pixel(cellPixels(page, row, column, kBorder).center());
        };
        QCOMPARE(centre(12, 13), 0xFF000000u);
        QCOMPARE(centre(12, 14), 0xFFFF0000u);
        QCOMPARE(centre(13, 13), 0xFFFFFFFFu);
        QCOMPARE(centre(13, 14), 0xFFFFFFFFu);  // unset travels as white
        QCOMPARE(centre(10, 10), kGrey);        // the place it left is the canvas's
    }
};

QTEST_MAIN(SelectionOverlayTest)
#include "selection_overlay_test.moc"
