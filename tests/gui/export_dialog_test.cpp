// SPDX-License-Identifier: GPL-3.0-or-later
// Datei -> "Exportieren…" in the real window: the dialog's kinds and scale,
// the file it writes, the scale remembered, and the question before an
// existing file is replaced. The picture's own state never changes.

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "cell_points.h"
#include "export/page_export.h"
#include "modal_helpers.h"
#include "qt/form1.h"

using zil::CommandId;
using zil::qt::Form1;
using namespace zil::qt::testing;

namespace {

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QSpinBox* scaleBoxOf(QFileDialog* dialog) {
    return dialog->findChild<QSpinBox*>(QStringLiteral("exportScale"));
}

// Chooses the dialog's entry whose text names EXTENSION, as the user would in
// its file type list.
void chooseEntry(QFileDialog* dialog, const QString& extension) {
    for (const QString& entry : dialog->nameFilters()) {
        if (entry.contains(QStringLiteral("*.") + extension)) {
            dialog->selectNameFilter(entry);
            emit dialog->filterSelected(entry);
            return;
        }
    }
}

}  // namespace

class ExportDialogTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        QVERIFY(dir_.isValid());
        settings_ = std::make_unique<QSettings>(dir_.filePath(QStringLiteral("s.ini")),
                                                QSettings::IniFormat);
        form_ = std::make_unique<Form1>();
        form_->startOnScreen(*settings_);
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        // One black cell, so that an export at the wrong scale cannot match.
        // (The window's zoom is the screen's: the logic's own coordinates.)
        form_->action(CommandId::PenBlack)->trigger();
        const QPoint cell = cellPoint(5, 10);
        form_->logic().mousePress(zil::MouseButtons::Left, cell.x(), cell.y());
        form_->logic().mouseRelease(zil::MouseButtons::Left, cell.x(), cell.y());
        QCOMPARE(form_->logic().state().cellGrid(5, 10), zil::penBlack);
    }
    void cleanup() {
        form_.reset();
        settings_.reset();
    }

    // The five kinds, a scale for the raster kinds only; the file written is
    // the export level's at the chosen scale, and the next dialog offers the
    // same file and scale again.
    void writesTheChosenKindAtTheChosenScale() {
        const auto before = form_->logic().state();
        const std::string dialogName = form_->logic().dialogName();
        const std::string caption = form_->logic().caption();
        QStringList entries;
        bool pdfHasScale = true;
        answerNextModal<QFileDialog>(form_.get(), [&](QFileDialog* dialog) {
            entries = dialog->nameFilters();
            QSpinBox* scale = scaleBoxOf(dialog);
            if (scale == nullptr) {
                dialog->reject();
                return;
            }
            chooseEntry(dialog, QStringLiteral("pdf"));
            pdfHasScale = scale->isEnabled();
            chooseEntry(dialog, QStringLiteral("png"));
            scale->setValue(3);
            typeFileNameAndReturn(dialog, dir_.filePath(QStringLiteral("bild.png")));
        });
        form_->action(CommandId::Export)->trigger();

        QCOMPARE(entries.size(), 5);
        for (const char* kind : {"*.png", "*.svg", "*.pdf", "*.bmp", "*.pbm"}) {
            QVERIFY2(entries.join(u' ').contains(QLatin1String(kind)), kind);
        }
        QVERIFY(!pdfHasScale);
        const QString written = dir_.filePath(QStringLiteral("bild.png"));
        const QString expected = dir_.filePath(QStringLiteral("erwartet.png"));
        QVERIFY(
            zil::exportPage(expected.toStdString(), before.cellGrid, before.header.pageFormat, 3));
        QCOMPARE(contentsOf(written), contentsOf(expected));
        QCOMPARE(form_->logic().state().fileName, before.fileName);
        QCOMPARE(form_->logic().dialogName(), dialogName);
        QCOMPARE(form_->logic().state().isModified, before.isModified);
        QCOMPARE(form_->logic().caption(), caption);
        QCOMPARE(settings_->value(Form1::kExportScaleSetting).toInt(), 3);

        QString offeredName;
        int offeredScale = 0;
        answerNextModal<QFileDialog>(form_.get(), [&](QFileDialog* dialog) {
            offeredName = dialog->selectedFiles().value(0);
            if (QSpinBox* scale = scaleBoxOf(dialog)) offeredScale = scale->value();
            dialog->reject();
        });
        form_->action(CommandId::Export)->trigger();
        QCOMPARE(QFileInfo(offeredName).absoluteFilePath(), QFileInfo(written).absoluteFilePath());
        QCOMPARE(offeredScale, 3);
    }

    // An existing file is replaced only after "Ja"; "Nein" shows the dialog
    // again, and leaving it leaves the file as it was.
    void replacingAFileIsAsked() {
        const QString target = dir_.filePath(QStringLiteral("alt.png"));
        {
            QFile old(target);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("alt");
        }
        int dialogs = 0;
        QString question;
        std::function<void(QFileDialog*)> answerDialog = [&](QFileDialog* dialog) {
            ++dialogs;
            if (dialogs == 1) {
                answerNextModal<QMessageBox>(form_.get(), [&](QMessageBox* box) {
                    question = box->text();
                    answerNextModal<QFileDialog>(form_.get(), answerDialog);
                    QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
                });
                chooseEntry(dialog, QStringLiteral("png"));
                typeFileNameAndReturn(dialog, target);
            } else {
                dialog->reject();
            }
        };
        answerNextModal<QFileDialog>(form_.get(), answerDialog);
        form_->action(CommandId::Export)->trigger();

        QCOMPARE(dialogs, 2);
        QVERIFY(!question.isEmpty());
        QCOMPARE(contentsOf(target), QByteArray("alt"));
    }

  private:
    QTemporaryDir dir_;
    std::unique_ptr<QSettings> settings_;
    std::unique_ptr<Form1> form_;
};

QTEST_MAIN(ExportDialogTest)
#include "export_dialog_test.moc"
