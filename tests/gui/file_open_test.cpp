// SPDX-License-Identifier: GPL-3.0-or-later
// A file given to the program and a file dropped on the window, through the
// real Form1 and its real message boxes under the offscreen platform.

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <cstdio>
#include <memory>

#include "files/picture_kinds.h"
#include "modal_helpers.h"
#include "qt/form1.h"

using zil::qt::Form1;
using namespace zil::qt::testing;

namespace {

// A packed picture as the program writes it: one stored row of one byte whose
// top bit paints cell (1, 1), named "gezogen" and dated 24.12.06.
QByteArray onePixelPicture() {
    QByteArray bytes("\x01\x01Hxgezogen  \x24\x12\x06", 16);
    bytes.append('\x80');
    bytes.append(QByteArray(16, '\0'));
    return bytes;
}

}  // namespace

class FileOpenTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        QVERIFY(dir_.isValid());
        picture_ = write(QStringLiteral("gezogen.zil"), onePixelPicture());
        form_ = std::make_unique<Form1>();
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    }
    void cleanup() { form_.reset(); }

    // The file argument: loaded with its name and date in the caption, nothing
    // asked, nothing left to save.
    void fileArgumentLoadsThePicture() {
        form_->openFile(picture_);
        QCOMPARE(form_->logic().state().cellGrid(1, 1), zil::penBlack);
        QCOMPARE(QString::fromStdString(form_->logic().caption()),
                 QStringLiteral("zil_punktla : gezogen  :24:12:06"));
        QVERIFY(form_->windowTitle().contains(QStringLiteral("gezogen")));
        QCOMPARE(form_->logic().state().fileName, picture_.toStdString());
        QCOMPARE(form_->logic().state().isModified, 0);
    }

    // Refused and missing files: a German message box naming the file; the
    // picture stays empty and the window open.
    void fileArgumentFailuresAreNamedInAMessage_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("reason");
        QTest::newRow("unknown extension")
            << QStringLiteral("notiz.txt")
            << QStringLiteral("Diese Dateiart kann nicht geladen werden (erlaubt: %1):")
                   .arg(QString::fromStdString(zil::extensionList(zil::KindGroup::All)))
            << QString();
        QTest::newRow("missing") << QStringLiteral("fehlt.zil")
                                 << QStringLiteral("Das Bild konnte nicht geladen werden:")
                                 << QStringLiteral(" (die Datei gibt es nicht)");
    }
    void fileArgumentFailuresAreNamedInAMessage() {
        QFETCH(QString, file);
        QFETCH(QString, message);
        QFETCH(QString, reason);
        write(QStringLiteral("notiz.txt"), onePixelPicture());
        const QString path = dir_.filePath(file);
        QString title, text;
        answerNextModal<QMessageBox>(form_.get(), [&](QMessageBox* box) {
            title = box->windowTitle();
            text = box->text();
            box->accept();
        });
        form_->openFile(path);
        QCOMPARE(title, QStringLiteral("Bild laden"));
        QCOMPARE(text, message + QLatin1Char(' ') + path + reason);
        QCOMPARE(form_->logic().state().cellGrid(1, 1), zil::penUnset);
        QCOMPARE(form_->windowTitle(), QStringLiteral("zil_punktla"));
        QVERIFY(form_->isVisible());
    }

    // A relative name is taken from the working folder, as the dialog would
    // hand it over: whole.
    void fileArgumentMayBeRelative() {
        const QString before = QDir::currentPath();
        QDir::setCurrent(dir_.path());
        form_->openFile(QStringLiteral("gezogen.zil"));
        QDir::setCurrent(before);
        QCOMPARE(form_->logic().state().fileName, picture_.toStdString());
    }

    void droppedFileIsLoaded() {
        QVERIFY(form_->acceptDrops());  // else no drop would ever reach it
        QVERIFY(drop({QUrl::fromLocalFile(picture_)}));
        QTRY_COMPARE(form_->logic().state().cellGrid(1, 1), zil::penBlack);
        QCOMPARE(form_->logic().state().fileName, picture_.toStdString());
    }

    // On a changed picture the drop asks first; "Nein" loads over the change.
    void dropOnChangedPictureAsksFirst() {
        QTest::mouseClick(form_.get(), Qt::LeftButton, {}, QPoint(30, 40));
        QCOMPARE(form_->logic().state().isModified, 1);
        QString question;
        answerNextModal<QMessageBox>(form_.get(), [&](QMessageBox* box) {
            question = box->text();
            QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
        });
        QVERIFY(drop({QUrl::fromLocalFile(picture_)}));
        QTRY_COMPARE(form_->logic().state().cellGrid(1, 1), zil::penBlack);
        QCOMPARE(question, QStringLiteral("sollen die Änderungen gespeichert werden ?"));
        QCOMPARE(form_->logic().state().isModified, 0);
    }

    // Refused or missing: the same message boxes as for the file argument.
    void droppedFileFailuresAreNamedInAMessage_data() {
        fileArgumentFailuresAreNamedInAMessage_data();
    }
    void droppedFileFailuresAreNamedInAMessage() {
        QFETCH(QString, file);
        QFETCH(QString, message);
        QFETCH(QString, reason);
        write(QStringLiteral("notiz.txt"), onePixelPicture());
        const QString path = dir_.filePath(file);
        QString text;
        answerNextModal<QMessageBox>(form_.get(), [&](QMessageBox* box) {
            text = box->text();
            box->accept();
        });
        QVERIFY(drop({QUrl::fromLocalFile(path)}));
        QTRY_VERIFY(!text.isEmpty());
        QCOMPARE(text, message + QLatin1Char(' ') + path + reason);
        QCOMPARE(form_->logic().state().cellGrid(1, 1), zil::penUnset);
        QVERIFY(form_->isVisible());
    }

    // Only one local file is taken: the window refuses the drag otherwise.
    // A name that is not UTF-8 (Latin-1 "Größe.zil") loads from the command
    // line, a drop and the dialog alike; the caption shows it with
    // replacement characters.
    void latin1NamesLoadEveryWay_data() {
        QTest::addColumn<QString>("way");
        for (const char* way : {"command line", "drop", "dialog"}) QTest::newRow(way) << way;
    }
    void latin1NamesLoadEveryWay() {
        QFETCH(QString, way);
        const QByteArray name(
            "Gr\xf6\xdf"
            "e.zil");
        const QByteArray path = QFile::encodeName(dir_.path()) + '/' + name;
        {
            // QFile cannot name it: written through the bytes.
            FILE* raw = std::fopen(path.constData(), "wb");
            QVERIFY(raw != nullptr);
            const QByteArray bytes = onePixelPicture();
            QCOMPARE(std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), raw),
                     static_cast<std::size_t>(bytes.size()));
            std::fclose(raw);
        }
        if (way == QStringLiteral("command line")) {
            form_->openFile(path);
        } else if (way == QStringLiteral("drop")) {
            QVERIFY(drop({QUrl::fromEncoded("file://" + path.toPercentEncoding("/"))}));
            QCoreApplication::processEvents();  // the load runs queued
        } else {
            answerNextModal<QFileDialog>(form_.get(), [&](QFileDialog* dialog) {
                dialog->setDirectory(dir_.path());
                typeFileNameAndReturn(dialog, QFile::decodeName(name));
            });
            QTest::mouseClick(form_->control(zil::Control::Command3), Qt::LeftButton);
        }
        QTRY_COMPARE(form_->logic().state().fileName, path.toStdString());
        QCOMPARE(form_->logic().state().cellGrid(1, 1), zil::penBlack);
        QVERIFY(std::remove(path.constData()) == 0);
    }

    void dragsOfOtherThingsAreRefused() {
        const QString second = write(QStringLiteral("zwei.zil"), onePixelPicture());
        QVERIFY(!drop({QUrl::fromLocalFile(picture_), QUrl::fromLocalFile(second)}));
        QVERIFY(!drop({QUrl(QStringLiteral("https://example.org/bild.zil"))}));
        QVERIFY(!drop({}));
        QTest::qWait(50);
        QCOMPARE(form_->logic().state().cellGrid(1, 1), zil::penUnset);
    }

  private:
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = dir_.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return {};
        return path;
    }

    // Drags the URLs onto the middle of the canvas and drops them there;
    // whether the window took the drag.
    bool drop(const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        const QPoint at(300, 300);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form_.get(), &enter);
        if (!enter.isAccepted()) return false;
        QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form_.get(), &dropped);
        return dropped.isAccepted();
    }

    QTemporaryDir dir_;
    QString picture_;
    std::unique_ptr<Form1> form_;
};

QTEST_MAIN(FileOpenTest)
#include "file_open_test.moc"
