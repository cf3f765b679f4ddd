// SPDX-License-Identifier: GPL-3.0-or-later
// Form1 with its real widgets under the offscreen platform: clicks, presses and
// moves go through Qt's event delivery to the window logic, and what the logic
// holds comes back on screen.

#include "qt/form1.h"

#include <QCursor>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "canvas/text_font.h"
#include "modal_helpers.h"
#include "qt/canvas_view.h"
#include "qt/canvas_viewport.h"
#include "qt/logic_texts.h"
#include "qt/panel_widgets.h"

using zil::Control;
using zil::kControls;
using zil::qt::Form1;
using namespace zil::qt::testing;

namespace {

QString name(std::string_view n) { return QString::fromUtf8(n.data(), qsizetype(n.size())); }

QRgb rgb(int r, int g, int b) { return qRgb(r, g, b); }

}  // namespace

class Form1Test : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        form_ = std::make_unique<Form1>();
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    }
    void cleanup() { form_.reset(); }

    void windowIsBuiltFromTheControlTable() {
        // It starts at the layout's size, which is also its smallest; it can
        // grow and be maximised.
        QCOMPARE(form_->size(), QSize(788, 673));
        QCOMPARE(form_->minimumSize(), QSize(788, 673));
        QVERIFY(form_->maximumSize().width() > 788 && form_->maximumSize().height() > 673);
        QCOMPARE(form_->windowTitle(), QStringLiteral("zil_punktla"));
        const Qt::WindowFlags flags = form_->windowFlags();
        QVERIFY(flags & Qt::WindowMaximizeButtonHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        for (const auto& entry : kControls) {
            QWidget* w = form_->control(entry.id);
            if (entry.kind == zil::ControlKind::FileDialog) {
                QVERIFY(w == nullptr);
                continue;
            }
            QVERIFY2(w != nullptr, entry.name.data());
            QCOMPARE(w->objectName(), name(entry.name));
            QCOMPARE(w->isVisible(), entry.shownAtStart);
            if (entry.kind != zil::ControlKind::Line) {
                QCOMPARE(w->geometry(), QRect(entry.x, entry.y, entry.width, entry.height));
            }
            if (entry.kind == zil::ControlKind::Button) {
                // Leading and double blanks stay.
                QCOMPARE(qobject_cast<QPushButton*>(w)->text(),
                         zil::qt::translatedText(entry.caption.value()));
            }
        }
        auto* credit = qobject_cast<QLineEdit*>(form_->control(Control::Text2));
        QVERIFY(credit != nullptr && !credit->hasFrame() && !credit->text().isEmpty());
        // The window's own icon: a black line drawing on white, 32 x 32.
        const QImage icon = form_->windowIcon().pixmap(32, 32).toImage();
        QCOMPARE(icon.size(), QSize(32, 32));
        QCOMPARE(icon.pixelColor(0, 0), QColor(Qt::white));
        int black = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) black += icon.pixelColor(x, y) == QColor(Qt::black);
        }
        QVERIFY(black > 20);
    }

    void panelShowsItsColours() {
        const QImage shot = form_->grab().toImage();
        QCOMPARE(shot.pixel(782, 300), rgb(128, 255, 255));  // window background
        QCOMPARE(shot.pixel(773, 40), rgb(255, 255, 192));   // Shape3
        QCOMPARE(shot.pixel(680, 335), rgb(192, 255, 192));  // Shape1
        QCOMPARE(shot.pixel(775, 570), rgb(255, 192, 128));  // Shape2
        QCOMPARE(shot.pixel(675, 52), rgb(0, 0, 0));         // schwarz, the black pen's mark
        QCOMPARE(shot.pixel(300, 300), rgb(255, 255, 255));  // the empty canvas
        QCOMPARE(shot.pixel(765, 40), rgb(192, 255, 255));   // Command2's face
        QCOMPARE(shot.pixel(668, 652), rgb(255, 0, 0));      // beenden's face
    }

    void shiftToggleShowsAndHidesItsImages() {
        const Control group[] = {Control::links, Control::rechts, Control::oben, Control::unten,
                                 Control::norm};
        for (bool shown : {true, false}) {
            QTest::mouseClick(form_->control(Control::Command6), Qt::LeftButton);
            for (const Control n : group) {
                QCOMPARE(form_->control(n)->isVisible(), shown);
                QCOMPARE(form_->logic().isShown(n), shown);
            }
        }
    }

    void penButtonsSwitchTheIndicators() {
        QTest::mouseClick(form_->control(Control::Command2), Qt::LeftButton);
        QCOMPARE(form_->logic().canvas().mode(), zil::Pen::White);
        QVERIFY(!form_->control(Control::schwarz)->isVisible());
        QVERIFY(form_->control(Control::weiß)->isVisible());
        QTest::mouseClick(form_->control(Control::Command1), Qt::LeftButton);
        QCOMPARE(form_->logic().canvas().mode(), zil::Pen::Black);
        QVERIFY(form_->control(Control::schwarz)->isVisible());
        QVERIFY(!form_->control(Control::weiß)->isVisible());
    }

    void formatImagesSwitchTheFormatAndTheirPointers() {
        QWidget* portrait = form_->control(Control::portrait);
        QWidget* landschaft = form_->control(Control::Landschaft);
        QCOMPARE(portrait->cursor().shape(), Qt::ForbiddenCursor);
        QCOMPARE(landschaft->cursor().shape(), Qt::BitmapCursor);  // the icon pointer
        QTest::mouseClick(landschaft, Qt::LeftButton);
        QCOMPARE(form_->logic().state().header.pageFormat, zil::PageFormat::Landscape);
        QCOMPARE(form_->logic().state().geometry, zil::kLandscapeGeometry);
        QCOMPARE(portrait->cursor().shape(), Qt::BitmapCursor);
        QCOMPARE(landschaft->cursor().shape(), Qt::ForbiddenCursor);
    }

    void hiddenImageTakesNoClick() {
        // links is hidden at start; a click that reached it anyway changes nothing.
        form_->logic().state().cellGrid(5, 5) = zil::penBlack;
        qobject_cast<QAbstractButton*>(form_->control(Control::links))->click();
        QCOMPARE(form_->logic().state().cellGrid(5, 5), zil::penBlack);
        QVERIFY(!form_->logic().state().isModified);
    }

    void leftPressPaintsTheCellUnderThePointer() {
        QTest::mousePress(form_.get(), Qt::LeftButton, {}, QPoint(10, 20));
        QCOMPARE(form_->logic().state().cellGrid(4, 3), zil::penBlack);
        // The box runs from (6, 16) to (9, 21) canvas units: pixels x 6..9, y 15..20.
        const zil::Raster& raster = form_->logic().canvas();
        QCOMPARE(raster.pixel(6, 15), zil::kBlackPixel);
        QCOMPARE(raster.pixel(9, 20), zil::kBlackPixel);
        QCOMPARE(raster.pixel(10, 20), zil::kWhitePixel);
        // The view shows it at the drawing area's offset (2, 2); the press
        // gave the canvas the keys, and its cell cursor would frame the box.
        form_->viewport()->clearFocus();
        const QImage shot = form_->grab().toImage();
        QCOMPARE(shot.pixel(2 + 6, 2 + 15), rgb(0, 0, 0));
        QCOMPARE(shot.pixel(2 + 9, 2 + 20), rgb(0, 0, 0));
        QCOMPARE(shot.pixel(2 + 10, 2 + 20), rgb(255, 255, 255));

        // A drag keeps painting, also past the window's left edge (column 0).
        QTest::mouseMove(form_.get(), QPoint(30, 20));
        QTest::mouseMove(form_.get(), QPoint(-5, 20));
        QTest::mouseRelease(form_.get(), Qt::LeftButton, {}, QPoint(-5, 20));
        QCOMPARE(form_->logic().state().cellGrid(4, 8), zil::penBlack);
        QCOMPARE(form_->logic().state().cellGrid(4, 0), zil::penBlack);
    }

    void otherButtonsDoNotPaint() {
        QTest::mousePress(form_.get(), Qt::RightButton, {}, QPoint(10, 20));
        QTest::mouseRelease(form_.get(), Qt::RightButton, {}, QPoint(10, 20));
        QTest::mousePress(form_.get(), Qt::MiddleButton, {}, QPoint(10, 20));
        QTest::mouseRelease(form_.get(), Qt::MiddleButton, {}, QPoint(10, 20));
        QCOMPARE(form_->logic().state().cellGrid(4, 3), zil::penUnset);
        QVERIFY(!form_->logic().state().isModified);
    }

    void moveWithoutButtonShowsTheCellAndPointer() {
        auto* readout = qobject_cast<zil::qt::ReadoutBox*>(form_->control(Control::Picture2));
        QVERIFY(readout != nullptr);
        QTest::mouseMove(form_.get(), QPoint(10, 20));
        QCOMPARE(readout->text(), QStringLiteral(" 3 : 4 "));
        QCOMPARE(form_->cursor().shape(), Qt::UpArrowCursor);
        QCOMPARE(form_->logic().state().cellGrid(4, 3), zil::penUnset);
        // Over the panel's background: default pointer, empty readout.
        QTest::mouseMove(form_.get(), QPoint(782, 300));
        QCOMPARE(readout->text(), QString());
        QCOMPARE(form_->cursor().shape(), Qt::ArrowCursor);
        // The widest readout, the last portrait cell, fits the box whole.
        QTest::mouseMove(form_.get(), QPoint(650, 645));
        QCOMPARE(readout->text(), QStringLiteral(" 163 : 108 "));
        QVERIFY(QFontMetrics(readout->font()).horizontalAdvance(readout->text()) <=
                readout->contentsRect().width());
    }

    // "Ende" on a changed picture: the real question box, answered Ja, leads
    // into the real save dialog; the typed path gets the picture, then the
    // program ends.
    void endAfterPaintingSavesThroughTheRealDialogs() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("Haus.zil"));
        QTest::mouseClick(form_.get(), Qt::LeftButton, {}, QPoint(10, 20));
        QSignalSpy ended(form_.get(), &Form1::programEnded);

        QString question, title, yes, no;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QStringList filters;
        bool overwriteQuestionOff = false;
        answerNextModal<QMessageBox>(form_.get(), [&](QMessageBox* box) {
            question = box->text();
            title = box->windowTitle();
            icon = box->icon();
            yes = box->button(QMessageBox::Yes)->text();
            no = box->button(QMessageBox::No)->text();
            answerNextModal<QFileDialog>(form_.get(), [&](QFileDialog* dialog) {
                filters = visibleFilters(dialog);
                overwriteQuestionOff = dialog->testOption(QFileDialog::DontConfirmOverwrite);
                typeFileNameAndReturn(dialog, path);
            });
            QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
        });
        QTest::mouseClick(form_->control(Control::beenden), Qt::LeftButton);

        QCOMPARE(title, QStringLiteral("Datei-Hinweis"));
        QCOMPARE(question, QStringLiteral("sollen die Änderungen gespeichert werden ?"));
        QCOMPARE(icon, QMessageBox::Question);
        QCOMPARE(yes, QStringLiteral("Ja"));
        QCOMPARE(no, QStringLiteral("Nein"));
        QCOMPARE(filters, QStringList{QStringLiteral("Dateien (*.zil)")});
        QVERIFY(overwriteQuestionOff);

        // Cell (4, 3): one byte per row (column 3 is bit 5), four rows.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QCOMPARE(bytes.size(), 16 + 4 + 16);
        QCOMPARE(bytes.left(13), QByteArray("\x01\x04Hx"
                                            "Haus     ",
                                            13));
        const QDate today = QDate::currentDate();
        const auto bcd = [](int v) { return char(16 * (v / 10) + v % 10); };
        QByteArray date;
        date.append(bcd(today.day())).append(bcd(today.month())).append(bcd(today.year() % 100));
        QCOMPARE(bytes.mid(13, 3), date);
        QCOMPARE(bytes.mid(16, 4), QByteArray("\x00\x00\x00\x20", 4));
        QCOMPARE(bytes.mid(20), QByteArray(16, '\0'));
        QCOMPARE(form_->windowTitle(), QStringLiteral("zil_punktla : Haus"));

        QCOMPARE(ended.count(), 1);
        QTRY_VERIFY(!form_->isVisible());
    }

    // Text the logic prints on the canvas (the BMP import's refusal) goes into
    // the raster in red in its top-left corner, and the view shows it.
    void refusedBmpShowsItsMessageInRedOnTheCanvas() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("kaputt.bmp"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(40, 'x'));
        file.close();
        answerNextModal<QFileDialog>(form_.get(),
                                     [&](QFileDialog* d) { typeFileNameAndReturn(d, path); });
        QTest::mouseClick(form_->control(Control::Command3), Qt::LeftButton);

        const zil::Raster& canvas = form_->logic().canvas();
        QCOMPARE(canvas.textLines().size(), std::size_t{1});
        const QImage shot = form_->grab().toImage();
        const int border = zil::qt::CanvasView::kBorder;
        int redInFirstLine = 0, redBelow = 0;
        for (int y = 0; y < 3 * zil::kTextLineHeightPx; ++y) {
            for (int x = 0; x < 400; ++x) {
                if (canvas.pixel(x, y) != zil::kForegroundPixel) continue;
                ++(y < zil::kTextLineHeightPx ? redInFirstLine : redBelow);
                QCOMPARE(shot.pixel(x + border, y + border), rgb(255, 0, 0));
            }
        }
        QVERIFY(redInFirstLine > 0);
        QCOMPARE(redBelow, 0);
    }

    // The title bar's close button on a changed picture asks like "Ende"; No
    // ends without saving.
    void closeButtonAsksThenEnds() {
        QTest::mouseClick(form_.get(), Qt::LeftButton, {}, QPoint(10, 20));
        QString question;
        answerNextModal<QMessageBox>(form_.get(), [&](QMessageBox* box) {
            question = box->text();
            QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
        });
        QVERIFY(form_->close());
        QCOMPARE(question, QStringLiteral("sollen die Änderungen gespeichert werden ?"));
        QVERIFY(form_->logic().ended());
        QVERIFY(!form_->isVisible());
    }

    // "Ende" on a changed picture, Ja, and the save fails: the message says
    // so and the window stays open with the picture still unsaved.
    void failedSaveOnEndKeepsTheWindowOpen() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("fehlt/Haus.zil"));
        QTest::mouseClick(form_.get(), Qt::LeftButton, {}, QPoint(10, 20));
        QSignalSpy ended(form_.get(), &Form1::programEnded);
        QString message;
        answerNextModal<QMessageBox>(form_.get(), [&](QMessageBox* question) {
            answerNextModal<QFileDialog>(form_.get(), [&](QFileDialog* dialog) {
                answerNextModal<QMessageBox>(form_.get(), [&](QMessageBox* box) {
                    message = box->text();
                    box->accept();
                });
                typeFileNameAndReturn(dialog, path);
            });
            QTest::mouseClick(question->button(QMessageBox::Yes), Qt::LeftButton);
        });
        QTest::mouseClick(form_->control(Control::beenden), Qt::LeftButton);

        QVERIFY2(message.startsWith(QStringLiteral("Das Bild konnte nicht gespeichert werden: ")),
                 qPrintable(message));
        QCOMPARE(ended.count(), 0);
        QVERIFY(!form_->logic().ended());
        QVERIFY(form_->logic().state().isModified);
        QTest::qWait(50);  // a queued close would have run by now
        QVERIFY(form_->isVisible());
    }

    // Escape on "… gespeichert werden ?" is neither Ja nor Nein: nothing is
    // saved and the window stays, whether "Ende" or the close button asked.
    void escapeOnTheQuestionCancels_data() {
        QTest::addColumn<bool>("closeButton");
        QTest::newRow("Ende") << false;
        QTest::newRow("close button") << true;
    }
    void escapeOnTheQuestionCancels() {
        QFETCH(bool, closeButton);
        QTest::mouseClick(form_.get(), Qt::LeftButton, {}, QPoint(10, 20));
        bool asked = false, dialogOpened = false;
        answerNextModal<QMessageBox>(form_.get(), [&](QMessageBox* box) {
            asked = true;
            QTest::keyClick(box, Qt::Key_Escape);
        });
        answerNextModal<QFileDialog>(
            form_.get(),
            [&](QFileDialog* dialog) {
                dialogOpened = true;
                dialog->reject();
            },
            300);
        if (closeButton) {
            QVERIFY(!form_->close());
        } else {
            QTest::mouseClick(form_->control(Control::beenden), Qt::LeftButton);
        }
        QTest::qWait(400);
        QVERIFY(asked);
        QVERIFY(!dialogOpened);
        QVERIFY(!form_->logic().ended());
        QVERIFY(form_->logic().state().isModified);
        QVERIFY(form_->isVisible());
    }

    // Nothing to save: the close button ends at once, without a question.
    void closeButtonOnUnchangedPictureEndsAtOnce() {
        bool asked = false;
        answerNextModal<QMessageBox>(
            form_.get(),
            [&](QMessageBox* box) {
                asked = true;
                box->reject();
            },
            200);
        QVERIFY(form_->close());
        QVERIFY(form_->logic().ended());
        QVERIFY(!asked);
    }

  private:
    std::unique_ptr<Form1> form_;
};

QTEST_MAIN(Form1Test)
#include "form1_test.moc"
