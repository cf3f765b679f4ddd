// SPDX-License-Identifier: GPL-3.0-or-later
// The selection in the real window: two windows exchange cells exactly
// through the system clipboard in the program's own form; an image another
// program put there is pasted by the import's rule; the PNG a copy puts
// there reads back; text is refused with a status message; the menus grey
// what has nothing to act on; the Auswahl tool's key, a drag with the mouse
// and the floating block drawn over the canvas; Strg+Z takes the move back.

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QTest>
#include <memory>

#include "cell_points.h"
#include "model/texts.h"
#include "qt/canvas_viewport.h"
#include "qt/form1.h"
#include "qt/logic_texts.h"
#include "qt/selection_overlay.h"

using zil::CommandId;
using zil::penBlack;
using zil::penMarker;
using zil::penUnset;
using zil::penWhite;
using zil::qt::Form1;
using zil::qt::testing::cellPoint;

namespace {

QRgb rgb(int r, int g, int b) { return qRgb(r, g, b); }

}  // namespace

class Form1SelectionTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        QApplication::clipboard()->clear();
        form_ = std::make_unique<Form1>();
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    }
    void cleanup() { form_.reset(); }

    // Marker cells survive only in the program's own form, so a marker
    // arriving in the second window shows that form was taken.
    void twoWindowsExchangeCellsExactly() {
        zil::CellGrid& grid = form_->logic().state().cellGrid;
        grid(3, 3) = penBlack;
        grid(3, 4) = penMarker;
        grid(4, 3) = 7;  // travels as white
        form_->logic().select(3, 3, 4, 4);
        form_->runCommand(CommandId::Copy);
        const QMimeData* data = QApplication::clipboard()->mimeData();
        QVERIFY(data->hasFormat(QStringLiteral("application/x-zil-punktla-cells")));
        QVERIFY(data->hasFormat(QStringLiteral("image/png")));

        Form1 other;
        QVERIFY(other.action(CommandId::Paste)->isEnabled());
        other.runCommand(CommandId::Paste);
        QCOMPARE(QString::fromStdString(other.logic().selection().stateText()),
                 QStringLiteral("1 1 2 2 floating"));
        other.runCommand(CommandId::AnchorSelection);
        const zil::CellGrid& pasted = other.logic().state().cellGrid;
        QCOMPARE(pasted(1, 1), penBlack);
        QCOMPARE(pasted(1, 2), penMarker);
        QCOMPARE(pasted(2, 1), penWhite);
        QCOMPARE(pasted(2, 2), penWhite);
    }

    // The PNG for other programs: 4 x 6 pixels a portrait cell, the marker white.
    void thePngOfACopyReadsBack() {
        zil::CellGrid& grid = form_->logic().state().cellGrid;
        grid(10, 20) = penBlack;
        grid(10, 21) = penMarker;
        form_->logic().select(10, 20, 11, 21);
        form_->runCommand(CommandId::Copy);
        const QImage image = QImage::fromData(
            QApplication::clipboard()->mimeData()->data(QStringLiteral("image/png")), "PNG");
        QCOMPARE(image.size(), QSize(8, 12));
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 8; ++x) {
                const bool black = y < 6 && x < 4;
                QCOMPARE(image.pixel(x, y) & 0xFFFFFFu, black ? 0u : 0xFFFFFFu);
            }
        }
    }

    // Another program's image, on the landscape page in force: fitted to it
    // (a pixel row is 1.5 cell rows) without switching the format.
    void anImageFromAnotherProgramIsPasted() {
        form_->runCommand(CommandId::Landscape);
        QImage image(4, 2, QImage::Format_RGB32);
        image.fill(Qt::white);
        image.setPixel(0, 0, rgb(0, 0, 0));
        image.setPixel(3, 1, rgb(0, 0, 0));
        QApplication::clipboard()->setImage(image);
        form_->logic().select(20, 30, 20, 30);
        form_->runCommand(CommandId::Paste);
        QCOMPARE(QString::fromStdString(form_->logic().selection().stateText()),
                 QStringLiteral("20 30 22 33 floating"));
        form_->runCommand(CommandId::AnchorSelection);
        QVERIFY(!form_->logic().state().isPortrait());
        const zil::CellGrid& grid = form_->logic().state().cellGrid;
        QCOMPARE(grid(20, 30), penBlack);  // pixel row 0
        QCOMPARE(grid(21, 33), penBlack);  // pixel row 1
        QCOMPARE(grid(22, 33), penBlack);  // no pixel row: its centre's, row 1
        QCOMPARE(grid(22, 30), penWhite);
    }

    void textAloneIsRefusedWithAStatusMessage() {
        QApplication::clipboard()->setText(QStringLiteral("#.#"));
        QVERIFY(form_->action(CommandId::Paste)->isEnabled());
        form_->runCommand(CommandId::Paste);
        QVERIFY(!form_->logic().selection().floating());
        QCOMPARE(form_->statusText(),
                 zil::qt::translatedText(zil::TextId::StatusClipboardTextOnly));
        QVERIFY(!form_->logic().state().isModified);
    }

    void menusGreyWhatHasNothingToActOn() {
        QVERIFY(!form_->action(CommandId::Paste)->isEnabled());
        QVERIFY(!form_->action(CommandId::Copy)->isEnabled());
        QVERIFY(!form_->action(CommandId::Cut)->isEnabled());
        QVERIFY(!form_->action(CommandId::DeleteSelection)->isEnabled());
        QVERIFY(form_->action(CommandId::SelectAll)->isEnabled());
        form_->runCommand(CommandId::SelectAll);
        QVERIFY(form_->action(CommandId::Copy)->isEnabled());
        QVERIFY(form_->action(CommandId::Cut)->isEnabled());
        QVERIFY(!form_->action(CommandId::AnchorSelection)->isEnabled());
        form_->runCommand(CommandId::Copy);
        QVERIFY(form_->action(CommandId::Paste)->isEnabled());
        QApplication::clipboard()->clear();
        QVERIFY(!form_->action(CommandId::Paste)->isEnabled());
    }

    // "A" on the canvas chooses the tool; a drag selects, a second lifts and
    // moves the block, drawn over the canvas where it floats; Strg+Z anchors
    // and takes the move back, Undo staying enabled while it floats.
    void selectDragAndUndo() {
        zil::CellGrid& grid = form_->logic().state().cellGrid;
        for (int c = 10; c <= 14; ++c) grid(10, c) = penBlack;
        form_->logic().Zeichnen();
        form_->logic().state().isModified = false;
        QTest::mouseClick(form_.get(), Qt::LeftButton, {}, cellPoint(10, 10));  // black on black
        QVERIFY(form_->viewport()->hasFocus());
        QTest::keyClick(form_->viewport(), Qt::Key_A);
        QCOMPARE(form_->logic().tool(), zil::Tool::Select);

        QTest::mousePress(form_.get(), Qt::LeftButton, {}, cellPoint(10, 10));
        QTest::mouseMove(form_.get(), cellPoint(12, 12));
        QTest::mouseRelease(form_.get(), Qt::LeftButton, {}, cellPoint(10, 14));
        QCOMPARE(QString::fromStdString(form_->logic().selection().stateText()),
                 QStringLiteral("10 10 10 14"));

        QTest::mousePress(form_.get(), Qt::LeftButton, {}, cellPoint(10, 12));
        QTest::mouseMove(form_.get(), cellPoint(30, 42));
        QTest::mouseRelease(form_.get(), Qt::LeftButton, {}, cellPoint(30, 42));
        QCOMPARE(QString::fromStdString(form_->logic().selection().stateText()),
                 QStringLiteral("30 40 30 44 floating"));
        QVERIFY(!form_->logic().undoAvailable());
        QVERIFY(form_->action(CommandId::Undo)->isEnabled());

        form_->viewport()->clearFocus();
        QApplication::processEvents();
        const QImage shot = form_->grab().toImage();
        // The middle of a cell's box, where the canvas draws it.
        const zil::PageGeometry& page = form_->logic().state().geometry;
        const QPoint moved = zil::qt::cellPixels(page, 30, 42, 2).center();
        const QPoint left = zil::qt::cellPixels(page, 10, 12, 2).center();
        QCOMPARE(shot.pixel(moved), rgb(0, 0, 0));       // the block, not yet in the grid
        QCOMPARE(shot.pixel(left), rgb(255, 255, 255));  // the place it left
        QCOMPARE(grid(30, 42), penUnset);

        QTest::keyClick(form_.get(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(!form_->logic().selection().floating());
        QCOMPARE(grid(10, 12), penBlack);
        QCOMPARE(grid(30, 42), penUnset);
        QVERIFY(form_->logic().redoAvailable());
        QApplication::processEvents();
        const QImage back = form_->grab().toImage();
        QCOMPARE(back.pixel(left), rgb(0, 0, 0));
        QCOMPARE(back.pixel(moved), rgb(255, 255, 255));
    }

    // Entf and Escape act while the canvas has the keys.
    void canvasKeysDeleteAndDeselect() {
        zil::CellGrid& grid = form_->logic().state().cellGrid;
        grid(5, 5) = penBlack;
        form_->runCommand(CommandId::ToolSelect);
        QTest::mouseClick(form_.get(), Qt::LeftButton, {}, cellPoint(40, 40));
        QVERIFY(form_->viewport()->hasFocus());
        QTest::mousePress(form_.get(), Qt::LeftButton, {}, cellPoint(5, 5));
        QTest::mouseRelease(form_.get(), Qt::LeftButton, {}, cellPoint(5, 6));
        QVERIFY(form_->action(CommandId::DeleteSelection)->isEnabled());
        QTest::keyClick(form_->viewport(), Qt::Key_Delete);
        QCOMPARE(grid(5, 5), penWhite);
        QVERIFY(form_->logic().selection().hasSelection());
        QTest::keyClick(form_->viewport(), Qt::Key_Escape);
        QVERIFY(!form_->logic().selection().hasSelection());
    }

  private:
    std::unique_ptr<Form1> form_;
};

QTEST_MAIN(Form1SelectionTest)
#include "form1_selection_test.moc"
