// SPDX-License-Identifier: GPL-3.0-or-later
// QtPlatform against the real QMessageBox and QFileDialog: what the user sees
// in them, and what comes back to the logic.

#include "qt/qt_platform.h"

#include <QDate>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "files/picture_kinds.h"
#include "modal_helpers.h"

using zil::Answer;
using zil::DialogMode;
using zil::QuestionStyle;
using zil::qt::QtPlatform;
using namespace zil::qt::testing;

namespace {

// The images besides BMP, and every image in capitals.
const QString kMoreImages = [] {
    // Joined with single spaces, the patterns form the inside of a Qt name filter, so the expected
    // "Weitere Bilder (...)" and "Alle Bilder (...)" entries below follow the pattern list rather
    // than a copy of it.
    QStringList patterns;
    for (const std::string& pattern : zil::openDialogPatterns().moreImages) {
        patterns << QString::fromStdString(pattern);
    }
    return patterns.join(u' ');
}();

// Text ids handed to fileDialog; the open filter's German text also feeds a row of the filter
// conversion test.
constexpr zil::TextId kOpenFilter = zil::TextId::OpenFilter;
constexpr zil::TextId kSaveFilter = zil::TextId::SaveFilter;

// Creates or empties the file at path; f closes it on leaving scope, so the dialogs below find an
// existing, empty file.
void touch(const QString& path) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
}

}  // namespace

class QtPlatformTest : public QObject {
    Q_OBJECT

  private slots:
    // A fresh scope per test owns every watch timer made by answerNextModal, so resetting it in
    // cleanup ends any watch still running before the next test can open a dialog.
    void init() { scope_ = std::make_unique<QObject>(); }
    void cleanup() { scope_.reset(); }

    // toQtNameFilters splits "description|patterns", turns ';' between patterns into spaces and
    // appends them in parentheses: "Bilder|*.bmp;*.dib" gives "Bilder (*.bmp *.dib)". A
    // description without patterns gets "(*)", and an empty text gives no entry at all.
    void filtersBecomeQtNameFilters_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("save") << "Dateien (*.zil)|*.zil" << QStringList{"Dateien (*.zil) (*.zil)"};
        // Descriptions that already look like "(*.zil)" still get their pattern appended, one
        // entry per description and pattern pair.
        QTest::newRow("open, descriptions that look like patterns")
            << QString::fromUtf8(zil::germanText(kOpenFilter).data())
            << QStringList{"(*.zil) (*.zil)", "(*.tib) (*.tib)", "(*.mok) (*.mok)",
                           "(*.vup) (*.vup)", "(*.qel) (*.qel)", "(*.bmp) (*.bmp)"};
        QTest::newRow("several patterns")
            << "Bilder|*.bmp;*.dib" << QStringList{"Bilder (*.bmp *.dib)"};
        QTest::newRow("description without pattern") << "Alles" << QStringList{"Alles (*)"};
        QTest::newRow("empty") << "" << QStringList{};
    }
    void filtersBecomeQtNameFilters() {
        QFETCH(QString, filter);
        QFETCH(QStringList, expected);
        QCOMPARE(zil::qt::toQtNameFilters(filter.toStdString()), expected);
    }

    // QMessageBox values serve as press codes: Yes and No are clicked, Escape and Ok stand for the
    // keys Escape and Return, and Close for closing the window.
    void questionBoxIsGermanWithQuestionIcon_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("press");  // a button, Escape, Enter (Ok) or closing (Close)
        QTest::addColumn<int>("answer");
        const int save = int(QuestionStyle::SaveFirst);
        const int overwrite = int(QuestionStyle::Overwrite);
        const int yes = int(Answer::Yes), no = int(Answer::No), cancel = int(Answer::Cancel);
        // Save-first maps Escape and closing to Cancel and Enter to Ja; overwrite turns everything
        // but a click on Ja into Nein.
        QTest::newRow("save: Ja") << save << int(QMessageBox::Yes) << yes;
        QTest::newRow("save: Nein") << save << int(QMessageBox::No) << no;
        QTest::newRow("save: Escape cancels") << save << int(QMessageBox::Escape) << cancel;
        QTest::newRow("save: closing cancels") << save << int(QMessageBox::Close) << cancel;
        QTest::newRow("save: Enter is Ja") << save << int(QMessageBox::Ok) << yes;
        QTest::newRow("overwrite: Ja") << overwrite << int(QMessageBox::Yes) << yes;
        QTest::newRow("overwrite: Nein") << overwrite << int(QMessageBox::No) << no;
        QTest::newRow("overwrite: Escape is Nein") << overwrite << int(QMessageBox::Escape) << no;
        QTest::newRow("overwrite: closing is Nein") << overwrite << int(QMessageBox::Close) << no;
        QTest::newRow("overwrite: Enter is Nein") << overwrite << int(QMessageBox::Ok) << no;
    }
    void questionBoxIsGermanWithQuestionIcon() {
        QFETCH(int, style);
        QFETCH(int, press);
        QFETCH(int, answer);
        QtPlatform platform;
        QString title, text;
        QStringList buttons;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // The watch is set before askYesNo, because askYesNo blocks in the box's exec until the
        // lambda, reading the box before pressing, closes it.
        answerNextModal<QMessageBox>(scope_.get(), [&](QMessageBox* box) {
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            // Only visible buttons count, so the final check sees what the user sees: Ja and Nein
            // alone, with no visible third button even where the answer can be Cancel.
            for (QAbstractButton* button : box->buttons()) {
                if (button->isVisible()) buttons << button->text();
            }
            if (press == QMessageBox::Escape) {
                QTest::keyClick(box, Qt::Key_Escape);
            } else if (press == QMessageBox::Ok) {
                QTest::keyClick(box, Qt::Key_Return);
            } else if (press == QMessageBox::Close) {
                box->close();
            } else {
                QTest::mouseClick(box->button(QMessageBox::StandardButton(press)), Qt::LeftButton);
            }
        });
        // Both styles use the same title and text; only the style changes which answer a key or a
        // close yields.
        QCOMPARE(int(platform.askYesNo(zil::TextId::QuestionTitle, zil::TextId::AskSaveBeforeNew,
                                       QuestionStyle(style))),
                 answer);
        QCOMPARE(title, QStringLiteral("Datei-Hinweis"));
        QCOMPARE(text, QStringLiteral("soll zuvor das Bild gespeichert werden ?"));
        QCOMPARE(icon, QMessageBox::Question);
        // Sorted so the comparison does not depend on the order in which the box lays its buttons
        // out.
        buttons.sort();
        QCOMPARE(buttons, (QStringList{QStringLiteral("Ja"), QStringLiteral("Nein")}));
    }

    void messageIsAWarningBox() {
        QtPlatform platform;
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        answerNextModal<QMessageBox>(scope_.get(), [&](QMessageBox* box) {
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            box->accept();
        });
        // Title id, text id, the file name and the reason; the box text reads text, a colon, the
        // name, then the translated reason in parentheses.
        platform.showMessage({zil::TextId::SaveFailedTitle,
                              zil::TextId::SaveFailed,
                              "Haus.zil",
                              zil::Reason{zil::TextId::NotRegularFile, 0},
                              {}});
        QCOMPARE(title, QStringLiteral("Speichern fehlgeschlagen"));
        QCOMPARE(
            text,
            QStringLiteral(
                "Das Bild konnte nicht gespeichert werden: Haus.zil (keine gewöhnliche Datei)"));
        QCOMPARE(icon, QMessageBox::Warning);
    }

    // Save mode proposes the carried-over name in its folder and takes an
    // existing file without a question of its own: the logic asks that.
    void saveDialogProposesTheNameAndLeavesOverwriteToTheLogic() {
        QTemporaryDir dir;
        const QString existing = dir.filePath(QStringLiteral("Haus.zil"));
        touch(existing);
        QtPlatform platform;
        QString proposed;
        QFileDialog::AcceptMode acceptMode = QFileDialog::AcceptOpen;
        QStringList filters;
        answerNextModal<QFileDialog>(scope_.get(), [&](QFileDialog* dialog) {
            acceptMode = dialog->acceptMode();
            filters = visibleFilters(dialog);
            proposed = dialog->selectedFiles().value(0);
            // A question box of Qt's own would block here; nothing answers it.
            QTest::keyClick(dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")),
                            Qt::Key_Return);
        });
        // The index is one-based into the filter's entries, and the save filter has one.
        int filterIndex = 1;
        const auto chosen =
            platform.fileDialog(DialogMode::Save, kSaveFilter, existing.toStdString(), filterIndex);
        QCOMPARE(acceptMode, QFileDialog::AcceptSave);
        QCOMPARE(filters, QStringList{QStringLiteral("Dateien (*.zil)")});
        QCOMPARE(proposed, existing);
        QVERIFY(chosen.has_value());
        QCOMPARE(QString::fromStdString(*chosen), existing);
    }

    // A typed name without an extension gets the filter's ".zil".
    void saveDialogReturnsATypedNewPath_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("returned");
        // The umlaut checks that the path comes back through std::string as UTF-8 and reads the
        // same after fromStdString.
        QTest::newRow("with extension") << "Zeichnung ä.zil"
                                        << "Zeichnung ä.zil";
        QTest::newRow("without extension") << "kreis"
                                           << "kreis.zil";
    }
    void saveDialogReturnsATypedNewPath() {
        QFETCH(QString, typed);
        QFETCH(QString, returned);
        QTemporaryDir dir;
        QtPlatform platform;
        answerNextModal<QFileDialog>(
            scope_.get(), [&](QFileDialog* d) { typeFileNameAndReturn(d, dir.filePath(typed)); });
        int filterIndex = 1;
        const auto chosen = platform.fileDialog(DialogMode::Save, kSaveFilter, "", filterIndex);
        QVERIFY(chosen.has_value());
        QCOMPARE(QString::fromStdString(*chosen), dir.filePath(returned));  // UTF-8 for the logic
    }

    void cancelGivesNothing_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("open") << int(DialogMode::Open);
        QTest::newRow("save") << int(DialogMode::Save);
    }
    // Rejecting returns no path in either mode and leaves filterIndex as passed, here 3.
    void cancelGivesNothing() {
        QFETCH(int, mode);
        QtPlatform platform;
        answerNextModal<QFileDialog>(scope_.get(), [](QFileDialog* d) { d->reject(); });
        int filterIndex = 3;
        QVERIFY(!platform.fileDialog(DialogMode(mode), kOpenFilter, "Haus.zil", filterIndex)
                     .has_value());
        QCOMPARE(filterIndex, 3);
    }

    // Open mode shows each description exactly, even those in parentheses,
    // and takes only a file that exists.
    void openDialogShowsTheFilterTextsAndWantsAnExistingFile() {
        QTemporaryDir dir;
        const QString existing = dir.filePath(QStringLiteral("Baum.zil"));
        touch(existing);
        QtPlatform platform;
        QStringList filters;
        QFileDialog::FileMode fileMode = QFileDialog::AnyFile;
        bool stayedOpenOnMissingFile = false;
        QString openedOnFilter;
        // The open filter has six entries, so filterIndex 6 opens on "(*.bmp)", and leaving it on
        // the fifth, "(*.qel)", hands back 5. The list shows each entry without its pattern part,
        // while selectNameFilter takes the full filter string.
        answerNextModal<QFileDialog>(scope_.get(), [&](QFileDialog* dialog) {
            filters = visibleFilters(dialog);
            fileMode = dialog->fileMode();
            // It opens on the entry chosen last time; the one left now carries over.
            openedOnFilter = dialog->selectedNameFilter();
            dialog->selectNameFilter(QStringLiteral("(*.qel) (*.qel)"));
            // Qt tells that the file was not found; the dialog stays.
            answerNextModal<QMessageBox>(scope_.get(), [](QMessageBox* box) { box->accept(); });
            typeFileNameAndReturn(dialog, dir.filePath(QStringLiteral("fehlt.zil")));
            stayedOpenOnMissingFile = dialog->isVisible();
            typeFileNameAndReturn(dialog, existing);
        });
        int filterIndex = 6;
        const auto chosen = platform.fileDialog(DialogMode::Open, kOpenFilter, "", filterIndex);
        QCOMPARE(openedOnFilter, QStringLiteral("(*.bmp)"));
        QCOMPARE(filterIndex, 5);
        QCOMPARE(filters,
                 (QStringList{"(*.zil)", "(*.tib)", "(*.mok)", "(*.vup)", "(*.qel)", "(*.bmp)"}));
        QCOMPARE(fileMode, QFileDialog::ExistingFile);
        QVERIFY(stayedOpenOnMissingFile);
        QVERIFY(chosen.has_value());
        QCOMPARE(QString::fromStdString(*chosen), existing);
    }

    // "Alle Bilder" comes first in an open dialog and is where a new dialog
    // starts; leaving the dialog on it hands the logic back the entry it
    // gave, so the logic's entries and their carry-over stay as they were.
    void allPicturesEntryLeavesTheLogicsEntryAlone() {
        QTemporaryDir dir;
        const QString existing = dir.filePath(QStringLiteral("Baum.zil"));
        touch(existing);
        QtPlatform platform;
        // One platform serves every step, because the steps depend on the entry the previous
        // dialog was left on.
        platform.offerAllPicturesEntry(true);
        // "Alle Bilder " is 12 characters and "Weitere Bilder " 15, so all.mid(12) and
        // more.mid(15) are the parenthesised pattern parts, and description, space and pattern
        // part make up the full filter string for selectNameFilter.
        const QString more = QStringLiteral("Weitere Bilder (%1)").arg(kMoreImages);
        const QString all =
            QStringLiteral("Alle Bilder (*.zil *.tib *.mok *.vup *.qel *.bmp %1)").arg(kMoreImages);
        struct Step {
            QString pick;  // the entry to leave the dialog on; empty: leave it as it opened
            int indexBefore, indexAfter;
            QString openedOn;
        };
        // Traced: index 1 opens on all and stays 1; picking qel gives 5; 5 then opens on qel;
        // leaving on all keeps 5 but the next dialog opens on all; the images entry comes back as
        // 7, one past the logic's six, and opens the next dialog on it.
        const Step steps[] = {
            {QString(), 1, 1, all},
            {QStringLiteral("(*.qel) (*.qel)"), 1, 5, all},
            {QString(), 5, 5, QStringLiteral("(*.qel)")},
            {all + u' ' + all.mid(12), 5, 5, QStringLiteral("(*.qel)")},
            {QString(), 5, 5, all},
            // The images entry after the logic's own: it carries over like them.
            {more + u' ' + more.mid(15), 5, 7, all},
            {QString(), 7, 7, more},
        };
        for (const Step& step : steps) {
            QStringList filters;
            QString openedOn;
            answerNextModal<QFileDialog>(scope_.get(), [&](QFileDialog* dialog) {
                filters = visibleFilters(dialog);
                openedOn = dialog->selectedNameFilter();
                if (!step.pick.isEmpty()) dialog->selectNameFilter(step.pick);
                typeFileNameAndReturn(dialog, existing);
            });
            int filterIndex = step.indexBefore;
            QVERIFY(platform.fileDialog(DialogMode::Open, kOpenFilter, "", filterIndex));
            // Eight entries: the all-pictures entry first, the logic's six, then the more-images
            // entry.
            QCOMPARE(filters, (QStringList{all, "(*.zil)", "(*.tib)", "(*.mok)", "(*.vup)",
                                           "(*.qel)", "(*.bmp)", more}));
            QCOMPARE(openedOn, step.openedOn);
            QCOMPARE(filterIndex, step.indexAfter);
        }
        // A save dialog keeps its one entry.
        QStringList saveFilters;
        // Even with the all-pictures entry offered, a save dialog shows only its single entry.
        answerNextModal<QFileDialog>(scope_.get(), [&](QFileDialog* dialog) {
            saveFilters = visibleFilters(dialog);
            dialog->reject();
        });
        int saveIndex = 1;
        platform.fileDialog(DialogMode::Save, kSaveFilter, "", saveIndex);
        QCOMPARE(saveFilters, QStringList{QStringLiteral("Dateien (*.zil)")});
    }

    // Month, day and year with two, two and four digits and two dashes make ten characters, so the
    // size check catches a missing leading zero that fromString could accept.
    void todayIsMonthDayYear() {
        QtPlatform platform;
        const QString today = QString::fromStdString(platform.todayDate());
        QCOMPARE(QDate::fromString(today, QStringLiteral("MM-dd-yyyy")), QDate::currentDate());
        QCOMPARE(today.size(), 10);
    }

  private:
    // Parent of the timers that watch for modal dialogs; see init and cleanup.
    std::unique_ptr<QObject> scope_;
};

// QTEST_MAIN creates the QApplication that the real message boxes and file dialogs need.
QTEST_MAIN(QtPlatformTest)
#include "qt_platform_test.moc"
