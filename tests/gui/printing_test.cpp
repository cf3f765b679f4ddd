// SPDX-License-Identifier: GPL-3.0-or-later
// Printing to a PDF: the page at the cells' true aspect, every black cell a
// black area, checked on the PDF as pdftoppm rasterises it.

#include "qt/printing.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <random>

#include "model/page_format.h"
#include "qt/export_dialog.h"
#include "qt/logic_texts.h"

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
        // Written through a temporary file that is gone now.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList({QStringLiteral("bild.pdf"), QStringLiteral("seite.png")}));
    }

    // A FIFO or a device as the print file: refused before it is opened (a
    // FIFO would hold the window until something reads it), and said so.
    void printToAFifoIsRefusedAtOnce() {
        QTemporaryDir dir;
        const QString fifo = dir.filePath(QStringLiteral("rohr.pdf"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        for (const QString& target : {fifo, QStringLiteral("/dev/null")}) {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(target);
            const auto printed = zil::qt::printPicture(
                printer, someGrid(), zil::PageFormat::Portrait, QStringLiteral("Haus"));
            QVERIFY(!printed);
            QCOMPARE(printed.error().target, target);
            QCOMPARE(zil::qt::translatedReason(printed.error().reason),
                     QStringLiteral("keine gewöhnliche Datei"));
        }
    }

    // The export's PDF is such a print: where it fails, the export names
    // the print's reason, not one for every failure.
    void pdfExportGivesThePrintsReason() {
        QTemporaryDir dir;
        const QString fifo = dir.filePath(QStringLiteral("rohr.pdf"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        const auto written =
            zil::qt::writePdfFile(QFile::encodeName(fifo).toStdString(), someGrid(),
                                  zil::PageFormat::Portrait, QStringLiteral("Haus"));
        QVERIFY(!written);
        QVERIFY(written.error() == (zil::Reason{zil::TextId::NotRegularFile, 0}));
    }

    // A disk that takes no more (here: a file size limit): the print fails
    // with a reason, the file that was there keeps its bytes, and no
    // temporary file is left beside it.
    void printThatCannotBeWrittenSaysSoAndKeepsTheOldFile() {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("alt.pdf"));
        {
            QFile old(pdf);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("alt");
        }
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit before{};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &before), 0);
        rlimit small = before;
        small.rlim_cur = 2048;
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
        const auto printed = zil::qt::printPicture(printer, someGrid(), zil::PageFormat::Landscape,
                                                   QStringLiteral("Haus"));
        ::setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, oldHandler);
        QVERIFY(!printed);
        QCOMPARE(printed.error().target, pdf);
        QVERIFY(!zil::qt::translatedReason(printed.error().reason).isEmpty());
        QFile old(pdf);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("alt"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList({QStringLiteral("alt.pdf")}));
    }

  private:
    static zil::CellGrid someGrid() {
        zil::CellGrid grid;
        grid.fill(zil::penWhite);
        std::mt19937 rng(9);
        std::bernoulli_distribution black(0.5);
        for (int r = 1; r <= 108; ++r) {
            for (int c = 1; c <= 108; ++c) {
                if (black(rng)) grid(r, c) = zil::penBlack;
            }
        }
        return grid;
    }
};

QTEST_MAIN(PrintingTest)
#include "printing_test.moc"
