// SPDX-License-Identifier: GPL-3.0-or-later
// The program's language under the system's: CMake runs this test once with
// LANG=en_US.UTF-8 (ZIL_TEST_LANGUAGE=en) and once with LANG=de_DE.UTF-8
// (ZIL_TEST_LANGUAGE=de). A handful of texts from every source: the control
// table, the tooltips, the logic's questions and messages, the file dialog,
// and Qt's own dialog texts.

#include "qt/language.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <memory>

#include "files/file_error.h"
#include "files/picture_kinds.h"
#include "modal_helpers.h"
#include "qt/form1.h"
#include "qt/logic_texts.h"
#include "qt/main_frame.h"
#include "window/ui_texts.h"

using zil::Control;
using zil::qt::Form1;
using zil::qt::Language;
using namespace zil::qt::testing;

namespace {

bool english() { return qEnvironmentVariable("ZIL_TEST_LANGUAGE") == QStringLiteral("en"); }

QString pick(const char* german, const char* inEnglish) {
    return QString::fromUtf8(english() ? inEnglish : german);
}

}  // namespace

class LanguageTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        QVERIFY2(qEnvironmentVariableIsSet("ZIL_TEST_LANGUAGE"), "run by ctest");
        language_ = zil::qt::installLanguage(*QCoreApplication::instance());
    }
    void init() {
        form_ = std::make_unique<Form1>();
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    }
    void cleanup() { form_.reset(); }

    void languageFollowsTheSystem() {
        QCOMPARE(language_, english() ? Language::English : Language::German);
        QCOMPARE(QLocale().language(), english() ? QLocale::English : QLocale::German);
    }

    void captionsAndTooltips() {
        const auto text = [&](Control c) {
            return qobject_cast<QPushButton*>(form_->control(c))->text();
        };
        QCOMPARE(text(Control::Command3), pick("Bild laden", "Load picture"));
        QCOMPARE(text(Control::beenden), pick("Ende", "Quit"));
        // German keeps its blanks exactly.
        QCOMPARE(text(Control::Command5),
                 pick(" Speichern  mit Namen geben", "Save under a new name"));
        QVERIFY(form_->control(Control::links)
                    ->toolTip()
                    .startsWith(pick("Zeichnung um eine Zelle nach links schieben",
                                     "Move the drawing one cell to the left")));
        QVERIFY(qobject_cast<QLineEdit*>(form_->control(Control::Text2))
                    ->text()
                    .contains(pick("Zellbilder", "cell pictures")));
    }

    // "Ende" on a changed picture: the logic's question, with Yes and No.
    void questionBox() {
        QTest::mouseClick(form_.get(), Qt::LeftButton, {}, QPoint(10, 20));
        QString title, question, yes, no;
        answerNextModal<QMessageBox>(form_.get(), [&](QMessageBox* box) {
            title = box->windowTitle();
            question = box->text();
            yes = box->button(QMessageBox::Yes)->text();
            no = box->button(QMessageBox::No)->text();
            box->reject();  // neither: the end is called off
        });
        QTest::mouseClick(form_->control(Control::beenden), Qt::LeftButton);
        QCOMPARE(title, pick("Datei-Hinweis", "File notice"));
        QCOMPARE(question, pick("sollen die Änderungen gespeichert werden ?", "Save the changes?"));
        QCOMPARE(yes, pick("Ja", "Yes"));
        QCOMPARE(no, pick("Nein", "No"));
    }

    // The open dialog: "Alle Bilder" first, the logic's entries after it, and
    // Qt's own buttons in the same language.
    void fileDialog() {
        QStringList filters;
        QString cancel;
        answerNextModal<QFileDialog>(form_.get(), [&](QFileDialog* dialog) {
            filters = visibleFilters(dialog);
            if (auto* box = dialog->findChild<QDialogButtonBox*>()) {
                cancel = box->button(QDialogButtonBox::Cancel)->text();
            }
            dialog->reject();
        });
        QTest::mouseClick(form_->control(Control::Command3), Qt::LeftButton);
        QStringList all;
        const zil::OpenDialogPatterns kinds = zil::openDialogPatterns();
        for (const auto* list : {&kinds.ownEntries, &kinds.moreImages}) {
            for (const std::string& pattern : *list) all << QString::fromStdString(pattern);
        }
        const QString patterns = u'(' + all.join(u' ') + u')';
        QCOMPARE(filters.value(0), pick("Alle Bilder ", "All pictures ") + patterns);
        QCOMPARE(filters.value(1), QStringLiteral("(*.zil)"));
        QCOMPARE(cancel.remove(u'&'), pick("Abbrechen", "Cancel"));
    }

    // The menus and the quick guide speak the window's language.
    void menusAndHelpAreTranslated() {
        QTemporaryDir dir;
        QSettings settings(dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
        zil::qt::MainFrame frame(settings);
        const QList<QAction*> menus = frame.menuBar()->actions();
        QVERIFY(menus.size() >= 4);
        QCOMPARE(menus[0]->text(), pick("&Datei", "&File"));
        QCOMPARE(menus.last()->text(), pick("&Hilfe", "&Help"));
        frame.showHelp();
        QVERIFY(frame.helpBrowser() != nullptr);
        const QString guide = frame.helpBrowser()->toPlainText();
        QVERIFY2(guide.contains(pick("Kurzanleitung", "Quick guide")), qPrintable(guide.left(80)));
        QVERIFY(guide.contains(pick("Strg+Z", "Ctrl+Z")));
    }

    // A refused BMP prints on the canvas in the window's language.
    void canvasRefusalIsTranslated() {
        QSignalSpy printed(&form_->platform(), &zil::qt::QtPlatform::canvasTextAdded);
        form_->openFile(QStringLiteral(ZIL_FIXTURES_DIR "/gepackt.bmp"));
        QCOMPARE(printed.size(), 2);
        QCOMPARE(printed[0][0].toString(), pick("Das BMP-Bild ist kein s/w-Bild",
                                                "The BMP image is not a black-and-white image"));
        QCOMPARE(printed[1][0].toString(), pick("Bitte ändern Sie es in einem anderen Programm",
                                                "Please change it in another program"));
    }

    // A message the logic composed: its text and the reason are translated,
    // the path between them stays.
    void composedMessage() {
        const zil::Message message{zil::TextId::SaveFailedTitle,
                                   zil::TextId::SaveFailed,
                                   "/tmp/Die Datei.zil",
                                   zil::Reason{zil::TextId::FileMissing, 0},
                                   {}};
        QCOMPARE(zil::qt::translatedMessage(message),
                 pick("Das Bild konnte nicht gespeichert werden: /tmp/Die Datei.zil (die Datei "
                      "gibt es nicht)",
                      "The picture could not be saved: /tmp/Die Datei.zil (the file does not "
                      "exist)"));
        // A system error from the table, in the window's language too.
        const zil::Reason full{std::nullopt, ENOSPC};
        QCOMPARE(zil::qt::translatedReason(full),
                 pick("auf dem Datenträger ist kein Platz mehr", "no space is left on the device"));
    }

    // Every text of the catalogue shows in the window's language, and each
    // has an English of its own where German words stand (a text left
    // untranslated fails here).
    void everyTextHasItsEnglish() {
        for (int i = 0; i < zil::kTextCount; ++i) {
            const auto id = static_cast<zil::TextId>(i);
            const std::string_view german = zil::germanText(id);
            const std::string_view inEnglish = zil::englishText(id);
            QCOMPARE(zil::qt::translatedText(id),
                     english() ? QString::fromUtf8(inEnglish.data(), qsizetype(inEnglish.size()))
                               : QString::fromUtf8(german.data(), qsizetype(german.size())));
            QVERIFY2(!inEnglish.empty(), german.data());
        }
    }

  private:
    Language language_ = Language::German;
    std::unique_ptr<Form1> form_;
};

QTEST_MAIN(LanguageTest)
#include "language_test.moc"
