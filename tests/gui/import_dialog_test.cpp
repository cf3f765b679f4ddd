// SPDX-License-Identifier: GPL-3.0-or-later
// "Bild übernehmen": the live preview, Abbrechen in the real window, and the
// options remembered between imports.

#include "qt/import_dialog.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "files/image_import.h"
#include "files/picture_load.h"
#include "modal_helpers.h"
#include "qt/form1.h"
#include "qt/qt_platform.h"

using zil::ImportOptions;
using zil::qt::Form1;
using zil::qt::ImportDialog;
using namespace zil::qt::testing;

namespace {

// verlauf.pgm: 8 columns of grey 0, 50, 100, 127, 128, 129, 200, 255 in 8
// rows, portrait, a pixel a cell width: rows 1 to 5 hold it.
const char* const kRamp = ZIL_FIXTURES_DIR "/verlauf.pgm";

int blackColumns(const zil::CellGrid& grid) {
    int n = 0;
    for (int c = 1; c <= 8; ++c) n += grid(1, c) == zil::penBlack ? 1 : 0;
    return n;
}

template <typename W>
W* child(QWidget* parent, const char* name) {
    return parent->findChild<W*>(QString::fromLatin1(name));
}

}  // namespace

class ImportDialogTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        image_ = zil::readImageForImport(kRamp, zil::PictureKind::Netpbm);
        QVERIFY(image_.preview);
    }

    // Every move of a slider or its number field and every switch redraws
    // the preview with the cells the import would make.
    void previewFollowsTheOptionsLive() {
        ImportDialog dialog(previewer(), ImportOptions{});
        QSignalSpy updated(&dialog, &ImportDialog::previewUpdated);
        QCOMPARE(blackColumns(dialog.shownPicture().grid), 4);  // grey 127 and darker
        auto* threshold = child<QSlider>(&dialog, "threshold");
        threshold->setValue(129);
        QCOMPARE(updated.count(), 1);
        QCOMPARE(blackColumns(dialog.shownPicture().grid), 5);
        // The number field moves the slider, and so the preview.
        child<QSpinBox>(&dialog, "thresholdNumber")->setValue(255);
        QCOMPARE(threshold->value(), 255);
        QCOMPARE(blackColumns(dialog.shownPicture().grid), 7);
        child<QCheckBox>(&dialog, "invert")->setChecked(true);
        QCOMPARE(blackColumns(dialog.shownPicture().grid), 1);  // white only
        child<QRadioButton>(&dialog, "formatLandscape")->setChecked(true);
        QCOMPARE(dialog.shownPicture().format, zil::PageFormat::Landscape);
        child<QRadioButton>(&dialog, "placeCentre")->setChecked(true);
        QCOMPARE(dialog.shownPicture().grid(1, 1), zil::penWhite);
        // Anteil counts the dark pixels of a cell; the cells here are one
        // pixel, so only its end moves them: 100 % with grey rows.
        child<QSpinBox>(&dialog, "shareNumber")->setValue(100);
        QCOMPARE(child<QSlider>(&dialog, "share")->value(), 100);
        QVERIFY(updated.count() >= 6);
        QCOMPARE(dialog.options(),
                 (ImportOptions{255, 100, true, false, zil::ImportFormat::Landscape,
                                zil::ImportPlace::Centre}));
        // Zurücksetzen: the defaults, and the preview with them.
        child<QPushButton>(&dialog, "reset")->click();
        QCOMPARE(dialog.options(), ImportOptions{});
        QCOMPARE(blackColumns(dialog.shownPicture().grid), 4);
        QCOMPARE(dialog.shownPicture().format, zil::PageFormat::Portrait);
    }

    // The preview draws each cell at its aspect: 4 x 6 in portrait, 6 x 4
    // in landscape, the page scaled to fit.
    void previewKeepsTheCellAspect() {
        zil::qt::ImportPreviewView view;
        // Twice the page: 2 pixels a canvas unit.
        view.resize(1304, 1304);
        for (const auto format : {zil::PageFormat::Portrait, zil::PageFormat::Landscape}) {
            zil::ImportPicture picture;
            picture.format = format;
            picture.grid.fill(zil::penWhite);
            picture.grid(1, 1) = zil::penBlack;
            view.setPicture(picture);
            const QImage shot = view.grab().toImage();
            QRect black;
            for (int y = 0; y < shot.height(); ++y) {
                for (int x = 0; x < shot.width(); ++x) {
                    if (shot.pixelColor(x, y) == Qt::black) black |= QRect(x, y, 1, 1);
                }
            }
            const bool portrait = format == zil::PageFormat::Portrait;
            QCOMPARE(black.size(), portrait ? QSize(8, 12) : QSize(12, 8));
        }
    }

    // Abbrechen cancels the load: the picture, its format, caption, file
    // name and history stay as they were.
    void cancelChangesNothing() {
        Form1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.openFile(QStringLiteral(ZIL_FIXTURES_DIR "/Haus.zil"));
        const zil::PictureState before = form.logic().state();
        const std::string caption = form.logic().caption();
        QVERIFY(caption.find("Haus") != std::string::npos);
        bool shown = false;
        answerNextModal<ImportDialog>(this, [&](ImportDialog* dialog) {
            shown = true;
            child<QSlider>(dialog, "threshold")->setValue(200);
            child<QPushButton>(dialog, "cancel")->click();
        });
        form.openFile(QString::fromLatin1(kRamp));
        QVERIFY(shown);
        QVERIFY(form.logic().caption() == caption);
        QVERIFY(form.logic().state().cellGrid == before.cellGrid);
        QVERIFY(form.logic().state().header.pageFormat == before.header.pageFormat);
        QVERIFY(form.logic().state().fileName == before.fileName);
        QCOMPARE(form.logic().state().isModified, before.isModified);
        // Übernehmen imports with the options set.
        answerNextModal<ImportDialog>(this, [&](ImportDialog* dialog) {
            child<QSlider>(dialog, "threshold")->setValue(129);
            child<QPushButton>(dialog, "take")->click();
        });
        form.openFile(QString::fromLatin1(kRamp));
        QCOMPARE(blackColumns(form.logic().state().cellGrid), 5);
        QCOMPARE(form.logic().state().isModified, 1);
    }

    // The options taken are preselected next time, also in the next run
    // (the settings); Abbrechen remembers nothing.
    void optionsAreRemembered() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString file = dir.filePath(QStringLiteral("zil_punktla.conf"));
        const ImportOptions chosen{
            150, 30, false, true, zil::ImportFormat::Portrait, zil::ImportPlace::Centre};
        {
            QSettings settings(file, QSettings::IniFormat);
            zil::qt::QtPlatform platform;
            platform.setSettings(&settings);
            answerNextModal<ImportDialog>(this, [&](ImportDialog* dialog) {
                QCOMPARE(dialog->options(), ImportOptions{});  // nothing remembered yet
                dialog->setOptions(chosen);
                child<QPushButton>(dialog, "take")->click();
            });
            QCOMPARE(platform.chooseImportOptions(previewer()), std::optional(chosen));
        }
        QSettings settings(file, QSettings::IniFormat);
        QCOMPARE(ImportDialog::remembered(settings), chosen);
        zil::qt::QtPlatform platform;
        platform.setSettings(&settings);
        ImportOptions preselected;
        answerNextModal<ImportDialog>(this, [&](ImportDialog* dialog) {
            preselected = dialog->options();
            child<QPushButton>(dialog, "reset")->click();
            child<QPushButton>(dialog, "cancel")->click();
        });
        QCOMPARE(platform.chooseImportOptions(previewer()), std::nullopt);
        QCOMPARE(preselected, chosen);
        QCOMPARE(ImportDialog::remembered(settings), chosen);
        // Values out of range in the settings give the defaults instead.
        settings.setValue(QStringLiteral("import/threshold"), 999);
        settings.setValue(QStringLiteral("import/share"), QStringLiteral("viel"));
        QCOMPARE(ImportDialog::remembered(settings).threshold, 128);
        QCOMPARE(ImportDialog::remembered(settings).share, 50);
    }

  private:
    zil::ImportPreviewer previewer() {
        return [this](const ImportOptions& o) {
            return zil::ImportPicture{image_.preview->format(o), image_.preview->cells(o)};
        };
    }

    zil::ImageForImport image_;
};

QTEST_MAIN(ImportDialogTest)
#include "import_dialog_test.moc"
