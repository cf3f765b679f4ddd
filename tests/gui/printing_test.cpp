// SPDX-License-Identifier: GPL-3.0-or-later
// Printing to a PDF: the page at the cells' true aspect, every black cell a
// black area, checked on the PDF as pdftoppm rasterises it.

#include "qt/printing.h"

#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <random>

#include "model/page_format.h"

class PrintingTest : public QObject {
    Q_OBJECT

  private slots:
    void printedPdfShowsEveryCell_data() {
        QTest::addColumn<bool>("portrait");
        QTest::newRow("portrait") << true;
        QTest::newRow("landscape") << false;
    }
    void printedPdfShowsEveryCell() {
        QFETCH(bool, portrait);
        const auto format = portrait ? zil::PageFormat::Portrait : zil::PageFormat::Landscape;
        if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()) {
            QFAIL("pdftoppm is missing (scripts/install-deps.sh)");
        }
        const zil::PageGeometry& g = zil::geometryOf(format);
        zil::CellGrid grid;
        grid.fill(zil::penWhite);
        std::mt19937 rng(portrait ? 3 : 4);
        std::bernoulli_distribution black(0.3);
        for (int r = 1; r <= g.rowLimit; ++r) {
            for (int c = 1; c <= g.columnLimit; ++c) {
                if (black(rng)) grid(r, c) = zil::penBlack;
            }
        }
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("bild.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(QPageSize(QPageSize::A4));
        const auto page = zil::qt::printPicture(printer, grid, format, QStringLiteral("Haus"));
        QVERIFY(page.has_value());
        // The true aspect: columns x cell width against rows x cell height.
        QVERIFY(qAbs(page->width() / page->height() -
                     qreal(g.columnLimit * g.cellWidth) / (g.rowLimit * g.cellHeight)) < 1e-6);
        // The orientation follows the page format.
        QCOMPARE(printer.pageLayout().orientation(),
                 portrait ? QPageLayout::Portrait : QPageLayout::Landscape);

        constexpr int kDpi = 150;
        QCOMPARE(QProcess::execute(
                     QStringLiteral("pdftoppm"),
                     {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-png"),
                      QStringLiteral("-singlefile"), pdf, dir.filePath(QStringLiteral("seite"))}),
                 0);
        const QImage image(dir.filePath(QStringLiteral("seite.png")));
        QVERIFY(!image.isNull());
        const qreal scale = qreal(kDpi) / printer.resolution();
        const QPointF corner = printer.pageRect(QPrinter::DevicePixel).topLeft() + page->topLeft();
        const qreal cellWidth = page->width() / g.columnLimit,
                    cellHeight = page->height() / g.rowLimit;
        int wrong = 0;
        for (int r = 1; r <= g.rowLimit; ++r) {
            for (int c = 1; c <= g.columnLimit; ++c) {
                const QPointF middle =
                    (corner + QPointF((c - 0.5) * cellWidth, (r - 0.5) * cellHeight)) * scale;
                const bool shown = qGray(image.pixel(middle.toPoint())) < 128;
                if (shown != (grid(r, c) == zil::penBlack)) ++wrong;
            }
        }
        QCOMPARE(wrong, 0);
    }
};

QTEST_MAIN(PrintingTest)
#include "printing_test.moc"
