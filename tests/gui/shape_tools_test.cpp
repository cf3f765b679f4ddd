// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing tools in the real window: a shape being dragged is only drawn
// over the canvas (no cell changes before the release), Escape drops it, and
// the tools' keys act while the canvas has the focus.

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <memory>

#include "cell_points.h"
#include "ops/shapes.h"
#include "qt/canvas_view.h"
#include "qt/canvas_viewport.h"
#include "qt/form1.h"
#include "qt/logic_texts.h"
#include "qt/main_frame.h"
#include "qt/shape_preview.h"

using zil::CommandId;
using zil::Control;
using zil::Tool;
using zil::qt::Form1;
using zil::qt::testing::cellPoint;

namespace {

bool blank(const zil::CellGrid& grid) { return grid == zil::CellGrid{}; }

}  // namespace

class ShapeToolsTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        form_ = std::make_unique<Form1>();
        form_->show();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    }
    void cleanup() { form_.reset(); }

    void previewChangesNoCellBeforeTheRelease() {
        form_->action(CommandId::ToolRectangle)->trigger();
        QCOMPARE(form_->logic().tool(), Tool::Rectangle);
        zil::qt::ShapePreviewLayer* preview = form_->shapePreview();
        QVERIFY(preview->previewArea().isEmpty());

        QTest::mousePress(form_.get(), Qt::LeftButton, {}, cellPoint(3, 4));
        QTest::mouseMove(form_.get(), cellPoint(10, 20));
        QVERIFY(blank(form_->logic().state().cellGrid));
        QVERIFY(!form_->logic().state().isModified);
        // Drawn over the canvas where the cells will be, not into its pixels.
        const QRect area = preview->previewArea();
        QVERIFY(!area.isEmpty());
        const QRect page = form_->viewport()->view()->drawingArea();
        QVERIFY(area.left() <= page.left() + 3 * 4 + 1);
        QVERIFY(area.right() >= page.left() + 20 * 4 - 2);
        QCOMPARE(form_->logic().canvas().pixel(3 * 4 + 1, 2 * 6 + 2), zil::kWhitePixel);
        form_->viewport()->clearFocus();
        const QImage shot = preview->grab().toImage();
        // The top edge of the box, row 3 from column 4: black on the layer.
        const QPoint edge(page.left() + 4 * 4 - 2, page.top() + 3 * 6 - 4);
        QCOMPARE(QColor(shot.pixel(edge)), QColor(Qt::black));

        QTest::mouseRelease(form_.get(), Qt::LeftButton, {}, cellPoint(10, 20));
        QVERIFY(preview->previewArea().isEmpty());
        zil::CellGrid expected{};
        zil::drawShape(expected, zil::ShapeKind::Rectangle, {3, 4}, {10, 20}, zil::penBlack);
        QVERIFY(form_->logic().state().cellGrid == expected);
        QVERIFY(form_->logic().state().isModified);
    }

    void escapeDropsTheShape() {
        form_->action(CommandId::ToolFilledEllipse)->trigger();
        QTest::mousePress(form_.get(), Qt::LeftButton, {}, cellPoint(2, 2));
        QTest::mouseMove(form_.get(), cellPoint(8, 12));
        QVERIFY(!form_->shapePreview()->previewArea().isEmpty());
        // The press gave the canvas the keys.
        QVERIFY(form_->viewport()->hasFocus());
        QTest::keyClick(form_->viewport(), Qt::Key_Escape);
        QVERIFY(form_->shapePreview()->previewArea().isEmpty());
        QTest::mouseRelease(form_.get(), Qt::LeftButton, {}, cellPoint(8, 12));
        QVERIFY(blank(form_->logic().state().cellGrid));
        QVERIFY(!form_->logic().state().isModified);
        QVERIFY(!form_->logic().undoAvailable());
    }

    void toolKeysActWhileTheCanvasHasTheFocus() {
        const struct {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            Tool tool;
            CommandId command;
        } cases[] = {
            {Qt::Key_L, {}, Tool::Line, CommandId::ToolLine},
            {Qt::Key_R, {}, Tool::Rectangle, CommandId::ToolRectangle},
            {Qt::Key_R, Qt::ShiftModifier, Tool::FilledRectangle, CommandId::ToolFilledRectangle},
            {Qt::Key_E, {}, Tool::Ellipse, CommandId::ToolEllipse},
            {Qt::Key_E, Qt::ShiftModifier, Tool::FilledEllipse, CommandId::ToolFilledEllipse},
            {Qt::Key_F, {}, Tool::Fill, CommandId::ToolFill},
            {Qt::Key_S, {}, Tool::Pen, CommandId::ToolPen},
        };
        form_->viewport()->setFocus();
        QVERIFY(form_->viewport()->hasFocus());
        for (const auto& c : cases) {
            QTest::keyClick(form_->viewport(), c.key, c.modifiers);
            QCOMPARE(form_->logic().tool(), c.tool);
            // The tool in force is the one checked in the menu and the tool bar.
            QVERIFY(form_->action(c.command)->isChecked());
        }
        // With the focus on a panel button the letters are no tool keys.
        QWidget* button = form_->control(Control::Command1);
        button->setFocus();
        QVERIFY(button->hasFocus());
        QTest::keyClick(button, Qt::Key_L);
        QCOMPARE(form_->logic().tool(), Tool::Pen);
    }

    void turnTellsOfDroppedCellsInTheStatusLine() {
        form_->logic().state().cellGrid(0, 9) = zil::penBlack;
        form_->action(CommandId::RotateRight)->trigger();
        QCOMPARE(form_->logic().state().header.pageFormat, zil::PageFormat::Landscape);
        QCOMPARE(form_->statusText(), zil::qt::translatedText(zil::TextId::StatusCellsDropped));
    }

    void menusAndToolBarHoldTheTools() {
        QTemporaryDir dir;
        QSettings settings(dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
        zil::qt::MainFrame frame(settings);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QToolBar* tools = frame.toolBar();
        QVERIFY(tools != nullptr);
        QCOMPARE(tools->actions().size(), 8);  // the selection's tool too
        for (QAction* action : tools->actions()) QVERIFY(!action->icon().isNull());
        // Beside the canvas, not inside the panel.
        QVERIFY(!frame.centralWidget()->isAncestorOf(tools));
        QCOMPARE(frame.toolBarArea(tools), Qt::LeftToolBarArea);
    }

  private:
    std::unique_ptr<Form1> form_;
};

QTEST_MAIN(ShapeToolsTest)
#include "shape_tools_test.moc"
