// SPDX-License-Identifier: GPL-3.0-or-later
// A load that takes long runs beside the window: the window goes on handling
// events, a progress dialog shows, and its "Abbrechen" stops the load and
// leaves the picture, its history, caption, format and file name as they
// were. The file's reads are slowed down by the read hook.

#include <QApplication>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <thread>

#include "export/page_image.h"
#include "files/record_file.h"
#include "qt/form1.h"

using zil::qt::Form1;

namespace {

// A one-bit image of noise, which no encoder squeezes into a few reads.
std::vector<std::uint8_t> noisePng(int side) {
    zil::BitImage image;
    image.width = image.height = side;
    image.stride = static_cast<std::size_t>(side + 7) / 8;
    image.bits.resize(image.stride * static_cast<std::size_t>(side));
    std::mt19937 rng(5);
    for (auto& byte : image.bits) byte = static_cast<std::uint8_t>(rng());
    return zil::encodePng(image).value_or(std::vector<std::uint8_t>{});
}

}  // namespace

class LoadProgressTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        QVERIFY(dir_.isValid());
        form_ = std::make_unique<Form1>();
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    }
    void cleanup() {
        zil::setReadHook({});
        form_.reset();
    }

    void abbrechenChangesNothing() {
        form_->openFile(QStringLiteral(ZIL_FIXTURES_DIR "/Haus.zil"));
        form_->logic().run(zil::CommandId::Landscape);  // a step to undo
        const auto& logic = form_->logic();
        const zil::CellGrid grid = logic.state().cellGrid;
        const std::string caption = logic.caption(), fileName = logic.state().fileName;
        const zil::PageFormat format = logic.state().header.pageFormat;
        QVERIFY(logic.undoAvailable());

        const std::vector<std::uint8_t> png = noisePng(4000);
        QVERIFY(png.size() > 1000000);
        const QString path = dir_.filePath(QStringLiteral("rauschen.png"));
        std::FILE* f = std::fopen(path.toLocal8Bit().constData(), "wb");
        QVERIFY(f != nullptr);
        std::fwrite(png.data(), 1, png.size(), f);
        std::fclose(f);

        std::atomic<int> reads{0};
        zil::setReadHook([&](std::int64_t) {
            ++reads;
            std::this_thread::sleep_for(std::chrono::milliseconds(60));
            return true;
        });
        // The window's own events go on while the file is read.
        bool timerRan = false;
        QTimer::singleShot(100, form_.get(), [&] { timerRan = true; });
        bool dialogSeen = false, messageSeen = false, timerBeforeDialog = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                messageSeen = true;
                QApplication::activeModalWidget()->close();
            }
            auto* dialog = form_->findChild<QProgressDialog*>();
            if (dialog == nullptr || !dialog->isVisible() || dialogSeen) return;
            dialogSeen = true;
            timerBeforeDialog = timerRan;
            auto* cancel = dialog->findChild<QPushButton*>();
            if (cancel != nullptr) QTest::mouseClick(cancel, Qt::LeftButton);
        });
        watch.start(20);
        form_->openFile(path);
        watch.stop();
        zil::setReadHook({});

        QVERIFY(dialogSeen);
        QVERIFY(timerBeforeDialog);
        QVERIFY(!messageSeen);
        // Stopped well before the file's end.
        QVERIFY(reads.load() < static_cast<int>(png.size() / 65536));
        QVERIFY(logic.state().cellGrid == grid);
        QCOMPARE(logic.caption(), caption);
        QCOMPARE(logic.state().fileName, fileName);
        QCOMPARE(logic.state().header.pageFormat, format);
        QVERIFY(logic.undoAvailable());
        QVERIFY(form_->findChild<QProgressDialog*>() == nullptr);
    }

  private:
    QTemporaryDir dir_;
    std::unique_ptr<Form1> form_;
};

QTEST_MAIN(LoadProgressTest)
#include "load_progress_test.moc"
