// SPDX-License-Identifier: GPL-3.0-or-later
// Form1 from the keyboard and what it shows of the logic's state: shortcuts
// that click a shown control, tooltips, the Tab chain with a visible focus,
// the marked page format, the undo button's look and the unsaved-changes mark.

#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "modal_helpers.h"
#include "qt/form1.h"
#include "qt/panel_widgets.h"

using zil::Control;
using zil::kControls;
using zil::qt::Form1;
using namespace zil::qt::testing;

namespace {

QString name(std::string_view n) { return QString::fromUtf8(n.data(), qsizetype(n.size())); }

bool clickable(const zil::ControlRow& entry) { return zil::commandOfControl(entry.id).has_value(); }

// Shows every tool group, Größe included: all clickable controls are shown.
void showAllGroups(Form1& form) {
    for (Control toggle :
         {Control::Command6, Control::Spiegeln, Control::Weitere, Control::Wertsetzen}) {
        QTest::mouseClick(form.control(toggle), Qt::LeftButton);
    }
}

int differingPixels(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
    }
    return n;
}

}  // namespace

class Form1KeyboardTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        form_ = std::make_unique<Form1>();
        form_->show();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    }
    void cleanup() { form_.reset(); }

    // Each key runs its control's command, as the menu item that shows the
    // key does: also while the control is hidden (by hand here; the logic
    // never hides these).
    void shortcutRunsItsCommandShownOrNot_data() {
        QTest::addColumn<Control>("control");
        QTest::addColumn<QKeySequence>("key");
        QTest::addColumn<bool>("shown");
        const struct {
            Control control;
            QKeySequence key;
        } cases[] = {
            {Control::Command3, QKeySequence(Qt::CTRL | Qt::Key_O)},
            {Control::Command4, QKeySequence(Qt::CTRL | Qt::Key_S)},
            {Control::Command5, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
            {Control::Command7, QKeySequence(Qt::CTRL | Qt::Key_N)},
            {Control::beenden, QKeySequence(Qt::CTRL | Qt::Key_Q)},
        };
        for (const auto& c : cases) {
            for (bool shown : {true, false}) {
                QTest::addRow("%s %s", zil::controlRow(c.control).name.data(),
                              shown ? "shown" : "hidden")
                    << c.control << c.key << shown;
            }
        }
    }
    void shortcutRunsItsCommandShownOrNot() {
        QFETCH(Control, control);
        QFETCH(QKeySequence, key);
        QFETCH(bool, shown);
        zil::MainWindow& logic = form_->logic();
        QTemporaryDir dir;
        const QString savedPath = dir.filePath(QStringLiteral("Haus.zil"));
        bool dialogOpened = false;
        answerNextModal<QFileDialog>(
            form_.get(),
            [&](QFileDialog* d) {
                dialogOpened = true;
                d->reject();
            },
            300);
        // Set-up that makes each handler's effect visible.
        std::function<bool()> handlerRan;
        switch (control) {
            case Control::Command3:
            case Control::Command5:
                handlerRan = [&] { return dialogOpened; };
                break;
            case Control::Command4:
                // A picture with a name is saved without a dialog.
                logic.state().header.headerText = zil::FixedText<16>("x");
                logic.state().fileName = savedPath.toStdString();
                handlerRan = [&] { return QFile::exists(savedPath); };
                break;
            case Control::Command7:
                logic.state().cellGrid(5, 5) = zil::penBlack;
                handlerRan = [&] { return logic.state().cellGrid(5, 5) != zil::penBlack; };
                break;
            case Control::beenden:
                handlerRan = [&] { return logic.ended(); };
                break;
            default:
                QFAIL("no set-up for this control");
        }
        if (!shown) form_->control(control)->hide();
        QVERIFY(zil::qt::CommandActions::keysOf(*zil::commandOfControl(control)).contains(key));
        // The handler runs inside the key press, a dialog included.
        QTest::keySequence(form_.get(), key);
        QVERIFY(handlerRan());
    }

    // Every control with a click handler explains itself and is reached by
    // Tab, in the panel's order, once all groups are shown; the credit line
    // is not.
    void everyClickableControlHasATooltipAndIsInTheTabChain() {
        showAllGroups(*form_);
        QStringList expected;
        for (const auto& entry : kControls) {
            QWidget* w = form_->control(entry.id);
            if (!clickable(entry)) {
                if (w != nullptr) QCOMPARE(w->focusPolicy() & Qt::TabFocus, 0);
                continue;
            }
            QVERIFY2(w->isVisible(), entry.name.data());
            QVERIFY2(!w->toolTip().isEmpty(), entry.name.data());
            expected << name(entry.name);
        }
        QCOMPARE(expected.size(), 23);
        QVERIFY(qobject_cast<QLineEdit*>(form_->control(Control::Text2))->isReadOnly());
        // The canvas takes the keys first, to draw with them.
        expected.prepend(QStringLiteral("canvasViewport"));

        form_->control(Control::beenden)->setFocus(Qt::TabFocusReason);
        QStringList reached;
        for (qsizetype i = 0; i < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(reached, expected);
    }

    void tooltipNamesTheShortcut() {
        const QString tip = form_->control(Control::Command3)->toolTip();
        QVERIFY2(tip.startsWith(QStringLiteral("Ein Bild aus einer Datei laden")), qPrintable(tip));
        QVERIFY2(
            tip.contains(QKeySequence(Qt::CTRL | Qt::Key_O).toString(QKeySequence::NativeText)),
            qPrintable(tip));
    }

    // Space and Enter press the focused control like a click.
    void spaceAndEnterPressTheFocusedControl_data() {
        QTest::addColumn<Control>("control");
        QTest::addColumn<int>("key");
        QTest::newRow("button, Space") << Control::Command6 << int(Qt::Key_Space);
        QTest::newRow("button, Return") << Control::Command6 << int(Qt::Key_Return);
        QTest::newRow("button, Enter") << Control::Command6 << int(Qt::Key_Enter);
        QTest::newRow("picture, Space") << Control::Landschaft << int(Qt::Key_Space);
        QTest::newRow("picture, Return") << Control::Landschaft << int(Qt::Key_Return);
    }
    void spaceAndEnterPressTheFocusedControl() {
        QFETCH(Control, control);
        QFETCH(int, key);
        QWidget* w = form_->control(control);
        w->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w, Qt::Key(key));
        if (control == Control::Command6) {
            QVERIFY(form_->logic().isShown(Control::links));
        } else {
            QVERIFY(!form_->logic().state().isPortrait());
        }
    }

    // The focus ring is drawn on every clickable control: with the focus
    // the control looks different along its whole outline.
    void focusIsVisibleOnEveryClickableControl() {
        showAllGroups(*form_);
        for (const auto& entry : kControls) {
            if (!clickable(entry)) continue;
            QWidget* w = form_->control(entry.id);
            form_->setFocus();
            const QImage without = w->grab().toImage();
            w->setFocus(Qt::TabFocusReason);
            QVERIFY(w->hasFocus());
            const QImage with = w->grab().toImage();
            const int outline = 2 * (w->width() + w->height()) - 4;
            QVERIFY2(differingPixels(without, with) >= outline / 2, entry.name.data());
        }
    }

    // The picture of the page format in force has a dark frame.
    void activePageFormatIsMarked() {
        auto* portrait = qobject_cast<zil::qt::ImageButton*>(form_->control(Control::portrait));
        auto* landschaft = qobject_cast<zil::qt::ImageButton*>(form_->control(Control::Landschaft));
        const QColor mark(0, 0, 160);
        const auto framed = [&](QWidget* w) {
            return w->grab().toImage().pixelColor(3, 30) == mark;
        };
        QVERIFY(framed(portrait));
        QVERIFY(!framed(landschaft));
        QTest::mouseClick(landschaft, Qt::LeftButton);
        QVERIFY(!framed(portrait));
        QVERIFY(framed(landschaft));
        QTest::mouseClick(portrait, Qt::LeftButton);
        QVERIFY(framed(portrait));
        QVERIFY(!framed(landschaft));
    }

    // A fast drag draws an unbroken line; Strg+Z takes the whole stroke back
    // with "Weitere Änderungen" folded, and both redo keys bring it again.
    void fastDragIsOneLineThatTheUndoKeyTakesBack() {
        zil::MainWindow& logic = form_->logic();
        QVERIFY(!logic.isShown(Control::Rückgängig));
        const zil::CellGrid before = logic.state().cellGrid;
        QTest::mousePress(form_.get(), Qt::LeftButton, {}, QPoint(10, 20));  // cell (4, 3)
        QTest::mouseMove(form_.get(), QPoint(90, 80));                       // cell (14, 23)
        QTest::mouseRelease(form_.get(), Qt::LeftButton, {}, QPoint(90, 80));
        std::vector<std::pair<int, int>> line;
        for (int c = 0; c <= zil::kLastIndex; ++c) {
            for (int r = 0; r <= zil::kLastIndex; ++r) {
                if (logic.state().cellGrid(r, c) == zil::penBlack) line.emplace_back(r, c);
            }
        }
        QCOMPARE(line.size(), std::size_t(21));
        QCOMPARE(line.front(), std::pair(4, 3));
        QCOMPARE(line.back(), std::pair(14, 23));
        for (std::size_t i = 1; i < line.size(); ++i) {
            QCOMPARE(line[i].second - line[i - 1].second, 1);
            QVERIFY(line[i].first - line[i - 1].first <= 1);
        }
        const zil::CellGrid drawn = logic.state().cellGrid;
        QVERIFY(!qobject_cast<zil::qt::PanelButton*>(form_->control(Control::Rückgängig))
                     ->looksDisabled());
        QTest::keySequence(form_.get(), QKeySequence(Qt::CTRL | Qt::Key_Z));
        QVERIFY(logic.state().cellGrid == before);
        QTest::keySequence(form_.get(), QKeySequence(Qt::CTRL | Qt::Key_Y));
        QVERIFY(logic.state().cellGrid == drawn);
        QTest::keySequence(form_.get(), QKeySequence(Qt::CTRL | Qt::Key_Z));
        QTest::keySequence(form_.get(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
        QVERIFY(logic.state().cellGrid == drawn);
        QVERIFY(!logic.redoAvailable());
    }

    // Undo looks disabled while there is nothing to undo, but stays a
    // clickable button.
    void undoLooksDisabledWithNothingToUndo() {
        QTest::mouseClick(form_->control(Control::Weitere), Qt::LeftButton);
        auto* undo = qobject_cast<zil::qt::PanelButton*>(form_->control(Control::Rückgängig));
        QVERIFY(undo->isEnabled());
        QVERIFY(undo->looksDisabled());
        const QImage idle = undo->grab().toImage();
        QTest::mouseClick(form_->control(Control::Image1), Qt::LeftButton);
        QVERIFY(!undo->looksDisabled());
        QVERIFY(differingPixels(idle, undo->grab().toImage()) > 100);
        QTest::mouseClick(undo, Qt::LeftButton);
        QVERIFY(!form_->logic().undoAvailable());
        QVERIFY(undo->looksDisabled());
        QCOMPARE(undo->grab().toImage(), idle);
    }

    // The title bar marks unsaved changes; the caption itself stays.
    void titleMarksUnsavedChanges() {
        QVERIFY(!form_->isWindowModified());
        QTest::mouseClick(form_.get(), Qt::LeftButton, {}, QPoint(10, 20));
        QVERIFY(form_->isWindowModified());
        QCOMPARE(form_->windowTitle(), QStringLiteral("zil_punktla[*]"));
        QCOMPARE(form_->logic().caption(), "zil_punktla");
        answerNextModal<QMessageBox>(form_.get(), [](QMessageBox* box) {
            QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
        });
        QTest::mouseClick(form_->control(Control::Command7), Qt::LeftButton);
        QVERIFY(!form_->isWindowModified());
        QCOMPARE(form_->windowTitle(), QStringLiteral("zil_punktla"));
    }

  private:
    std::unique_ptr<Form1> form_;
};

QTEST_MAIN(Form1KeyboardTest)
#include "form1_keyboard_test.moc"
