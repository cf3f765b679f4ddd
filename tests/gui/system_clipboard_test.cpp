// SPDX-License-Identifier: GPL-3.0-or-later
// A block of cells through the real QClipboard: the program's own form and
// the PNG we put there, read back; an image another program put there
// becomes a block by the import's rule; text gives none.

#include "qt/system_clipboard.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QTest>

#include "files/clipboard_cells.h"

using zil::CellBlock;
using zil::PageFormat;
using zil::penBlack;
using zil::penMarker;
using zil::penWhite;
using zil::qt::cellsFromMimeData;
using zil::qt::ClipboardOffer;
using zil::qt::mimeDataForCells;
using zil::qt::offersAnything;

namespace {

// Black, marker, white / white, black, black.
CellBlock sampleBlock() {
    CellBlock block(2, 3);
    block.cells = {penBlack, penMarker, penWhite, penWhite, penBlack, penBlack};
    return block;
}

// 8 x 6 pixels: the left three columns black, the rest white.
QImage stripedImage() {
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 3; ++x) image.setPixel(x, y, qRgb(0, 0, 0));
    }
    return image;
}

// What the import's rule makes of stripedImage() on each page.
void expectStripes(const ClipboardOffer& offer, int rows) {
    QVERIFY(offer.block.has_value());
    QCOMPARE(offer.block->rows, rows);
    QCOMPARE(offer.block->columns, 8);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < 8; ++c) QCOMPARE(offer.block->at(r, c), c < 3 ? penBlack : penWhite);
    }
}

}  // namespace

class SystemClipboardTest : public QObject {
    Q_OBJECT

  private slots:
    void cleanup() { QApplication::clipboard()->clear(); }

    void ownFormComesBackExactly() {
        QApplication::clipboard()->setMimeData(
            mimeDataForCells(sampleBlock(), PageFormat::Portrait).release());
        const ClipboardOffer offer =
            cellsFromMimeData(QApplication::clipboard()->mimeData(), PageFormat::Landscape);
        QVERIFY(offer.block.has_value());
        QVERIFY(*offer.block == sampleBlock());
        QVERIFY(!offer.textOnly);
    }

    void pngIsOneBitAtTheCellAspect_data() {
        QTest::addColumn<bool>("portrait");
        QTest::newRow("portrait") << true;
        QTest::newRow("landscape") << false;
    }
    void pngIsOneBitAtTheCellAspect() {
        QFETCH(bool, portrait);
        const int w = portrait ? 4 : 6;
        const int h = portrait ? 6 : 4;
        QApplication::clipboard()->setMimeData(
            mimeDataForCells(sampleBlock(), portrait ? PageFormat::Portrait : PageFormat::Landscape)
                .release());
        const QByteArray png =
            QApplication::clipboard()->mimeData()->data(QStringLiteral("image/png"));
        QVERIFY(png.startsWith("\x89PNG"));
        const QImage image = QImage::fromData(png, "PNG");
        QCOMPARE(image.width(), 3 * w);
        QCOMPARE(image.height(), 2 * h);
        QCOMPARE(image.depth(), 1);
        const CellBlock block = sampleBlock();
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // The marker cell is white, as in every export.
                const QRgb expected =
                    block.at(y / h, x / w) == penBlack ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
                QCOMPARE(image.pixel(x, y) & 0xFFFFFFu, expected & 0xFFFFFFu);
            }
        }
    }

    // Another program's image, as Qt's image or as PNG bytes: the import's
    // rule on the page in force, which does not switch. Portrait: pixel rows
    // 0-1, 2, 3-4 and 5 make four rows; landscape: a pixel row is 1.5 cell
    // rows, so six make nine.
    void imageFromAnotherProgram_data() {
        QTest::addColumn<bool>("asBytes");
        QTest::addColumn<bool>("portrait");
        QTest::addColumn<int>("rows");
        QTest::newRow("image portrait") << false << true << 4;
        QTest::newRow("image landscape") << false << false << 9;
        QTest::newRow("png bytes portrait") << true << true << 4;
        QTest::newRow("png bytes landscape") << true << false << 9;
    }
    void imageFromAnotherProgram() {
        QFETCH(bool, asBytes);
        QFETCH(bool, portrait);
        QFETCH(int, rows);
        auto* data = new QMimeData;
        if (asBytes) {
            QByteArray png;
            QBuffer buffer(&png);
            QVERIFY(buffer.open(QIODevice::WriteOnly));
            QVERIFY(stripedImage().save(&buffer, "PNG"));
            data->setData(QStringLiteral("image/png"), png);
        } else {
            data->setImageData(stripedImage());
        }
        QApplication::clipboard()->setMimeData(data);
        QVERIFY(offersAnything(QApplication::clipboard()->mimeData()));
        expectStripes(cellsFromMimeData(QApplication::clipboard()->mimeData(),
                                        portrait ? PageFormat::Portrait : PageFormat::Landscape),
                      rows);
    }

    // A damaged own form does not hide the image beside it.
    void damagedOwnFormFallsBackToTheImage() {
        auto* data = new QMimeData;
        data->setData(QString::fromLatin1(zil::kCellsMimeType), QByteArray("ZILC\x01", 5));
        data->setImageData(stripedImage());
        QApplication::clipboard()->setMimeData(data);
        expectStripes(
            cellsFromMimeData(QApplication::clipboard()->mimeData(), PageFormat::Portrait), 4);
    }

    void plainTextGivesNoBlock() {
        QApplication::clipboard()->setText(QStringLiteral("##..\n.##."));
        QVERIFY(offersAnything(QApplication::clipboard()->mimeData()));
        const ClipboardOffer offer =
            cellsFromMimeData(QApplication::clipboard()->mimeData(), PageFormat::Portrait);
        QVERIFY(!offer.block.has_value());
        QVERIFY(offer.textOnly);
    }

    void emptyClipboardOffersNothing() {
        QApplication::clipboard()->clear();
        QVERIFY(!offersAnything(QApplication::clipboard()->mimeData()));
        const ClipboardOffer offer =
            cellsFromMimeData(QApplication::clipboard()->mimeData(), PageFormat::Portrait);
        QVERIFY(!offer.block.has_value());
        QVERIFY(!offer.textOnly);
    }
};

QTEST_MAIN(SystemClipboardTest)
#include "system_clipboard_test.moc"
