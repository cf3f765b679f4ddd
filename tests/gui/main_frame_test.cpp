// SPDX-License-Identifier: GPL-3.0-or-later
// The menu bar above the form: each item runs its control's handler (also
// with the panel group folded), greying follows the state, the recent files
// keep the last ten, the quick guide opens with F1.

#include "qt/main_frame.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QShortcut>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QWindow>
#include <memory>
#include <set>

#include "qt/logic_texts.h"
#include "qt/zoom.h"

using zil::Control;
using zil::qt::MainFrame;

namespace {

// A packed picture of one black cell, (1, 1).
QByteArray onePixelPicture() {
    QByteArray bytes("\x01\x01Hxgezogen  \x24\x12\x06", 16);
    bytes.append('\x80');
    bytes.append(QByteArray(16, '\0'));
    return bytes;
}

// Every action of every menu and submenu.
QList<QAction*> menuActions(QMenuBar* bar) {
    QList<QAction*> found;
    QList<QMenu*> menus;
    for (QAction* top : bar->actions()) {
        if (top->menu() != nullptr) menus.append(top->menu());
    }
    while (!menus.isEmpty()) {
        QMenu* menu = menus.takeFirst();
        for (QAction* action : menu->actions()) {
            if (action->menu() != nullptr) menus.append(action->menu());
            found.append(action);
        }
    }
    return found;
}

// The menu item whose text (before its keys) is `text`, searched through
// every menu and submenu.
QAction* item(QMenuBar* bar, const QString& text) {
    QList<QMenu*> menus;
    for (QAction* top : bar->actions()) {
        if (top->menu() != nullptr) menus.append(top->menu());
    }
    while (!menus.isEmpty()) {
        QMenu* menu = menus.takeFirst();
        QMetaObject::invokeMethod(menu, "aboutToShow");
        for (QAction* action : menu->actions()) {
            if (action->menu() != nullptr) menus.append(action->menu());
            if (action->text().section(u'\t', 0, 0) == text) return action;
        }
    }
    return nullptr;
}

}  // namespace

class MainFrameTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        QVERIFY(dir_.isValid());
        settings_ = std::make_unique<QSettings>(dir_.filePath(QStringLiteral("s.ini")),
                                                QSettings::IniFormat);
        frame_ = std::make_unique<MainFrame>(*settings_);
        frame_->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame_.get()));
    }
    void cleanup() {
        frame_.reset();
        settings_.reset();
    }

    // The form below the menu bar, right of the tools, keeps its size and layout.
    void clientAreaKeepsItsSize() {
        QCOMPARE(frame_->centralWidget(), &frame_->form());
        QCOMPARE(frame_->form().size(), QSize(788, 673));
        QCOMPARE(frame_->form().pos(),
                 QPoint(frame_->toolBar()->width(), frame_->menuBar()->height()));
    }

    // The command table made visible: every command with a text is in a
    // menu, its item is the form's own action with the table's keys (so the
    // key a menu shows is the key that acts), no two actions share a key, no
    // other shortcut exists, and greying follows what the logic can do.
    void everyCommandIsInAMenuWithItsKeys() {
        zil::qt::Form1& form = frame_->form();
        const QList<QAction*> items = menuActions(frame_->menuBar());
        std::set<QString> keysSeen;
        for (const zil::CommandRow& row : zil::kCommands) {
            QAction* action = form.action(row.id);
            QVERIFY(action != nullptr);
            if (row.caption) {
                QVERIFY2(items.contains(action), zil::germanText(*row.caption).data());
                QCOMPARE(action->text(), zil::qt::translatedText(*row.caption));
            }
            QCOMPARE(action->shortcuts(), zil::qt::CommandActions::keysOf(row.id));
            for (const QKeySequence& key : action->shortcuts()) {
                QVERIFY2(keysSeen.insert(key.toString()).second, qPrintable(key.toString()));
            }
        }
        QList<QAction*> commandActions;
        for (const zil::CommandRow& row : zil::kCommands) commandActions << form.action(row.id);
        for (QAction* other : items) {
            if (commandActions.contains(other)) continue;
            for (const QKeySequence& key : other->shortcuts()) {
                QVERIFY2(keysSeen.insert(key.toString()).second, qPrintable(key.toString()));
            }
        }
        QVERIFY(frame_->findChildren<QShortcut*>().isEmpty());

        const auto greyingFollowsTheLogic = [&] {
            for (const zil::CommandRow& row : zil::kCommands) {
                if (row.handler == nullptr) continue;
                QCOMPARE(form.action(row.id)->isEnabled(), form.logic().canRun(row.id));
                if (row.group != zil::CheckGroup::None) {
                    QCOMPARE(form.action(row.id)->isChecked(), form.logic().isChecked(row.id));
                }
            }
        };
        greyingFollowsTheLogic();
        QVERIFY(!form.action(zil::CommandId::Undo)->isEnabled());
        QTest::mouseClick(&form, Qt::LeftButton, {}, QPoint(10, 20));
        greyingFollowsTheLogic();
        QVERIFY(form.action(zil::CommandId::Undo)->isEnabled());
        form.action(zil::CommandId::PenWhite)->trigger();
        form.action(zil::CommandId::Landscape)->trigger();
        form.undo();
        greyingFollowsTheLogic();
        QVERIFY(form.action(zil::CommandId::Redo)->isEnabled());
        QVERIFY(form.action(zil::CommandId::PenWhite)->isChecked());
    }

    // Bearbeiten runs the picture operations whether or not their panel group
    // is unfolded.
    void editItemsRunWithThePanelFolded() {
        zil::MainWindow& logic = frame_->form().logic();
        QVERIFY(!logic.isShown(Control::rechts));
        logic.state().cellGrid(5, 5) = zil::penBlack;
        QAction* right = item(frame_->menuBar(), QStringLiteral("nach rechts"));
        QVERIFY(right != nullptr);
        right->trigger();
        QCOMPARE(logic.state().cellGrid(5, 6), zil::penBlack);
        QAction* mirror = item(frame_->menuBar(), QStringLiteral("waagerecht"));
        QVERIFY(mirror != nullptr);
        mirror->trigger();
        QVERIFY(logic.undoAvailable());
        QAction* landscape = item(frame_->menuBar(), QStringLiteral("Querformat"));
        landscape->trigger();
        QVERIFY(!logic.state().isPortrait());
    }

    // Rückgängig and Wiederholen are greyed while there is nothing to do.
    void undoItemsFollowTheHistory() {
        QAction* undo = item(frame_->menuBar(), QStringLiteral("Rückgängig"));
        QAction* redo = item(frame_->menuBar(), QStringLiteral("Wiederholen"));
        QVERIFY(undo != nullptr && redo != nullptr);
        QVERIFY(!undo->isEnabled());
        QTest::mouseClick(&frame_->form(), Qt::LeftButton, {}, QPoint(10, 20));
        QVERIFY(item(frame_->menuBar(), QStringLiteral("Rückgängig"))->isEnabled());
        undo->trigger();
        QVERIFY(!frame_->form().logic().undoAvailable());
        QVERIFY(item(frame_->menuBar(), QStringLiteral("Wiederholen"))->isEnabled());
        redo->trigger();
        QVERIFY(frame_->form().logic().undoAvailable());
    }

    // A settings file edited by hand or broken: an entry no path can be
    // (5 MB long, or with a NUL) is dropped, and at most ten are read.
    void recentFilesAreReadDefensively() {
        QVariantList stored;
        stored.append(QByteArray(5 << 20, 'x'));
        stored.append(QByteArray("/tmp/mit\0null.zil", 17));
        stored.append(QByteArray());
        stored.append(42);
        for (int i = 0; i < 20; ++i) stored.append(QByteArray("/tmp/bild") + QByteArray::number(i));
        settings_->setValue(QStringLiteral("recent/files"), stored);
        const QList<QByteArray> files = frame_->recentFiles();
        QCOMPARE(files.size(), MainFrame::kRecentFiles);
        QCOMPARE(files.first(), QByteArray("/tmp/bild0"));
        QCOMPARE(files.last(), QByteArray("/tmp/bild9"));
    }

    // The last ten files, newest first; one that vanished is greyed, and when
    // chosen anyway it leaves the list with the load's message.
    void recentFilesKeepTheLastTen() {
        QList<QByteArray> written;
        for (int i = 0; i < 12; ++i) {
            const QString path = dir_.filePath(QStringLiteral("bild%1.zil").arg(i));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(onePixelPicture());
            file.close();
            frame_->form().openFile(path);
            written.prepend(QFile::encodeName(path));
        }
        QCOMPARE(frame_->recentFiles(), written.mid(0, MainFrame::kRecentFiles));
        // Loading one again puts it first, once.
        frame_->form().openFile(QFile::decodeName(written[4]));
        QCOMPARE(frame_->recentFiles().first(), written[4]);
        QCOMPARE(frame_->recentFiles().count(written[4]), 1);
        QCOMPARE(frame_->recentFiles().size(), MainFrame::kRecentFiles);
        // A vanished file is greyed.
        QVERIFY(QFile::remove(QFile::decodeName(written[0])));
        QAction* gone = item(frame_->menuBar(), QFile::decodeName(written[0]));
        QVERIFY(gone != nullptr);
        QVERIFY(!gone->isEnabled());
        QAction* there = item(frame_->menuBar(), QFile::decodeName(written[1]));
        QVERIFY(there != nullptr && there->isEnabled());
    }

    // The credit line tells for three seconds what a command did.
    void creditLineTellsWhatACommandDid() {
        const QString path = dir_.filePath(QStringLiteral("haus.zil"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(onePixelPicture());
        file.close();
        zil::qt::Form1& form = frame_->form();
        const QString credit = form.statusText();
        form.openFile(path);
        QVERIFY(form.statusText().endsWith(QStringLiteral(": haus.zil")));
        QTest::mouseClick(&form, Qt::LeftButton, {}, QPoint(10, 20));
        form.runCommand(zil::CommandId::Save);  // a loaded .zil is saved without a dialog
        QVERIFY(form.statusText().endsWith(QStringLiteral(": haus.zil")));
        QVERIFY(!form.logic().state().isModified);
        QTRY_COMPARE_WITH_TIMEOUT(form.statusText(), credit, 5000);
        // Undo and redo name the step.
        form.runCommand(zil::CommandId::MirrorHorizontal);
        form.undo();
        QVERIFY2(form.statusText().contains(zil::qt::translatedText(zil::TextId::StepMirror)),
                 qPrintable(form.statusText()));
        form.redo();
        QVERIFY2(form.statusText().contains(zil::qt::translatedText(zil::TextId::StepMirror)),
                 qPrintable(form.statusText()));
    }

    // A save puts its file first among the recent files, and the list is
    // there at once, without the submenu having been opened.
    void savedFileJoinsTheRecentFilesAtOnce() {
        zil::MainWindow& logic = frame_->form().logic();
        const QString path = dir_.filePath(QStringLiteral("neu.zil"));
        logic.state().header.headerText = zil::FixedText<16>("x");
        logic.state().fileName = path.toStdString();
        frame_->form().runCommand(zil::CommandId::Save);
        QVERIFY(QFile::exists(path));
        QCOMPARE(frame_->recentFiles().first(), QFile::encodeName(path));
        QAction* recent = frame_->form().action(zil::CommandId::RecentFiles);
        QVERIFY(recent->isEnabled());
        // Filled already, not only when the submenu opens.
        QCOMPARE(recent->menu()->actions().first()->text(), path);
    }

    // The caption's mark shows what differs from the picture last loaded:
    // undone back to it, the mark goes, while isModified stays as it is.
    void changeMarkFollowsTheSavedPicture() {
        const QString path = dir_.filePath(QStringLiteral("haus.zil"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(onePixelPicture());
        file.close();
        zil::qt::Form1& form = frame_->form();
        form.openFile(path);
        QVERIFY(!frame_->isWindowModified());
        QTest::mouseClick(&form, Qt::LeftButton, {}, QPoint(30, 40));
        QVERIFY(frame_->isWindowModified());
        form.undo();
        QVERIFY(!frame_->isWindowModified());
        QVERIFY(form.logic().state().isModified);
        form.redo();
        QVERIFY(frame_->isWindowModified());
    }

    // Moved to another screen, the window refits: the connection is made.
    void screenChangeRefits() {
        zil::qt::Form1& form = frame_->form();
        form.startOnScreen(*settings_);
        const int largest = form.largestZoomHere();
        if (largest == zil::qt::kZoomSteps.back()) QSKIP("the screen takes every zoom step");
        form.setZoomPercent(zil::qt::kZoomSteps.back());
        QCOMPARE(form.zoomPercent(), zil::qt::kZoomSteps.back());
        QWindow* window = frame_->windowHandle();
        QVERIFY(window != nullptr);
        emit window->screenChanged(window->screen());
        QCOMPARE(form.zoomPercent(), largest);
    }

    // The quick guide closes with Escape.
    void helpClosesWithEscape() {
        frame_->showHelp();
        QTextBrowser* help = frame_->helpBrowser();
        QVERIFY(help != nullptr && help->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(help));
        QTest::keyClick(help, Qt::Key_Escape);
        QTRY_VERIFY(!help->isVisible());
    }

    // F1 opens the quick guide, in the window's language.
    void helpOpensWithF1() {
        QTest::keyClick(frame_.get(), Qt::Key_F1);
        QTRY_VERIFY(frame_->helpBrowser() != nullptr && frame_->helpBrowser()->isVisible());
        const QString text = frame_->helpBrowser()->toPlainText();
        QVERIFY(text.contains(QStringLiteral("Kurzanleitung")) ||
                text.contains(QStringLiteral("Quick guide")));
        QVERIFY(text.contains(QStringLiteral("Strg+Z")) || text.contains(QStringLiteral("Ctrl+Z")));
    }

  private:
    QTemporaryDir dir_;
    std::unique_ptr<QSettings> settings_;
    std::unique_ptr<MainFrame> frame_;
};

QTEST_MAIN(MainFrameTest)
#include "main_frame_test.moc"
