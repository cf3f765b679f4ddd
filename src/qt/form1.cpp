// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/form1.h"

#include <QCloseEvent>
#include <QDate>
#include <QDropEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMimeData>
#include <QMouseEvent>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QWindow>
#include <algorithm>
#include <cstdlib>

#include "qt/canvas_view.h"
#include "qt/canvas_viewport.h"
#include "qt/file_names.h"
#include "qt/logic_texts.h"
#include "qt/panel_widgets.h"
#include "qt/pictures.h"
#include "qt/printing.h"

namespace zil::qt {
namespace {

// Text2's own note; nothing reads it.
const char* const kCreditNote =
    QT_TRANSLATE_NOOP("zil::qt::Form1", "zil_punktla 1.0 – Zellbilder mit der Maus zeichnen");

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QColor toQColor(Rgb c) { return QColor(c.r, c.g, c.b); }

// What each clickable control does, for its tooltip, and the keys that click
// it. The keys are Qt's standard ones for the action plus the classic one, so
// that they work under every desktop's key scheme.
struct KeyboardHelp {
    Control control;
    const char* tooltip;
    QKeySequence::StandardKey standardKey = QKeySequence::UnknownKey;
    QKeyCombination key{};
};

// clang-format off
const KeyboardHelp kKeyboardHelp[] = {
    {Control::Command2,     QT_TRANSLATE_NOOP("zil::qt::Form1", "Weißer Stift: gemalte Zellen wieder löschen")},
    {Control::Command1,     QT_TRANSLATE_NOOP("zil::qt::Form1", "Schwarzer Stift: Zellen schwarz malen")},
    {Control::Command6,     QT_TRANSLATE_NOOP("zil::qt::Form1", "Pfeile zum Verschieben der Zeichnung zeigen oder verbergen")},
    {Control::links,        QT_TRANSLATE_NOOP("zil::qt::Form1", "Zeichnung um eine Zelle nach links schieben")},
    {Control::rechts,       QT_TRANSLATE_NOOP("zil::qt::Form1", "Zeichnung um eine Zelle nach rechts schieben")},
    {Control::norm,         QT_TRANSLATE_NOOP("zil::qt::Form1", "Zeichnung in die linke obere Ecke schieben")},
    {Control::oben,         QT_TRANSLATE_NOOP("zil::qt::Form1", "Zeichnung um eine Zelle nach oben schieben")},
    {Control::unten,        QT_TRANSLATE_NOOP("zil::qt::Form1", "Zeichnung um eine Zelle nach unten schieben")},
    {Control::Spiegeln,     QT_TRANSLATE_NOOP("zil::qt::Form1", "Knöpfe zum Spiegeln zeigen oder verbergen")},
    {Control::SpiegelHoriz, QT_TRANSLATE_NOOP("zil::qt::Form1", "Zeichnung links und rechts vertauschen (spiegeln)")},
    {Control::SpiegelVert,  QT_TRANSLATE_NOOP("zil::qt::Form1", "Zeichnung oben und unten vertauschen (spiegeln)")},
    {Control::Weitere,      QT_TRANSLATE_NOOP("zil::qt::Form1", "Weitere Werkzeuge zeigen oder verbergen")},
    {Control::Image1,       QT_TRANSLATE_NOOP("zil::qt::Form1", "Zeilen und Spalten tauschen (an der Diagonale spiegeln)")},
    {Control::Wertsetzen,   QT_TRANSLATE_NOOP("zil::qt::Form1", "Roter Markierstift: die Zelle markieren, bis zu der die Größe geändert wird")},
    {Control::Größe,        QT_TRANSLATE_NOOP("zil::qt::Form1", "Zeichnung auf die markierte Größe bringen")},
    {Control::Rückgängig,   QT_TRANSLATE_NOOP("zil::qt::Form1", "Den letzten Schritt zurücknehmen"),
                            QKeySequence::Undo, Qt::CTRL | Qt::Key_Z},
    {Control::Command3,     QT_TRANSLATE_NOOP("zil::qt::Form1", "Ein Bild aus einer Datei laden"),
                            QKeySequence::Open, Qt::CTRL | Qt::Key_O},
    {Control::portrait,     QT_TRANSLATE_NOOP("zil::qt::Form1", "Hochformat")},
    {Control::Landschaft,   QT_TRANSLATE_NOOP("zil::qt::Form1", "Querformat")},
    {Control::Command4,     QT_TRANSLATE_NOOP("zil::qt::Form1", "Bild unter seinem Namen speichern"),
                            QKeySequence::Save, Qt::CTRL | Qt::Key_S},
    {Control::Command5,     QT_TRANSLATE_NOOP("zil::qt::Form1", "Bild unter einem neuen Namen speichern"),
                            QKeySequence::SaveAs, Qt::CTRL | Qt::SHIFT | Qt::Key_S},
    {Control::Command7,     QT_TRANSLATE_NOOP("zil::qt::Form1", "Ein neues, leeres Bild beginnen"),
                            QKeySequence::New, Qt::CTRL | Qt::Key_N},
    {Control::beenden,      QT_TRANSLATE_NOOP("zil::qt::Form1", "Programm beenden"),
                            QKeySequence::Quit, Qt::CTRL | Qt::Key_Q},
};
// clang-format on

const KeyboardHelp* keyboardHelp(Control control) {
    for (const KeyboardHelp& help : kKeyboardHelp) {
        if (help.control == control) return &help;
    }
    return nullptr;
}

// The caption as the title bar shows it: Qt's unsaved-changes mark goes where
// "[*]" stands, and a "[*]" of the caption's own is escaped. Without changes
// the title is the caption itself.
QString titleFor(const QString& caption, bool modified) {
    QString title = caption;
    title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    if (modified) title += QStringLiteral("[*]");
    return title;
}

}  // namespace

Form1::Form1(QWidget* parent)
    // A window of its own, or the client area of the menu bar's frame.
    : QWidget(parent, parent != nullptr
                          ? Qt::Widget
                          : Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                                Qt::WindowCloseButtonHint),
      logic_(platform_) {
    setObjectName(QStringLiteral("Form1"));
    // Never smaller than the layout; larger, the canvas viewport grows.
    setMinimumSize(kClientWidth, kClientHeight);
    resize(kClientWidth, kClientHeight);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, toQColor(kWindowBackground));
    setPalette(pal);
    setAutoFillBackground(true);
    setWindowIcon(drawnWindowIcon());
    // Moves without a button must reach the readout.
    setMouseTracking(true);
    // A picture file dropped anywhere on the window is loaded.
    setAcceptDrops(true);
    baseFontPixels_ = QFontInfo(font()).pixelSize();
    // After a status message the credit line comes back.
    statusTimer_.setSingleShot(true);
    connect(&statusTimer_, &QTimer::timeout, this, [this] {
        if (auto* credit = qobject_cast<QLineEdit*>(control(Control::Text2))) {
            credit->setText(tr(kCreditNote));
        }
    });

    platform_.setDialogParent(this);
    platform_.offerAllPicturesEntry(true);
    connect(&platform_, &QtPlatform::captionSet, this, &Form1::showCaption);
    connect(&platform_, &QtPlatform::canvasTextAdded, this, [this] { canvas_->repaintChanged(); });
    connect(&platform_, &QtPlatform::ended, this, &Form1::endProgram);

    for (const ControlSpec& entry : kControls) widgets_[indexOf(entry.id)] = createControl(entry);
    addKeyboardHelp();
    addUndoKeys();
    addPrintKey();
    addZoomKeys();
    connectViewport();
    applyZoom();

    logic_.form_load();
    syncView();
}

QWidget* Form1::createControl(const ControlSpec& entry) {
    QWidget* w = nullptr;
    const Control id = entry.id;
    switch (entry.kind) {
        case ControlKind::DrawingSurface:
            viewport_ = new CanvasViewport(logic_.canvas(), this);
            w = canvas_ = viewport_->view();
            break;
        case ControlKind::TextField: {
            auto* edit = new QLineEdit(tr(kCreditNote), this);
            edit->setFrame(false);
            // Top-aligned: the field reaches 8 pixels past the client area.
            edit->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            QPalette pal = edit->palette();
            pal.setColor(QPalette::Base, toQColor(entry.colour.value_or(kWindowBackground)));
            edit->setPalette(pal);
            edit->setAttribute(Qt::WA_NoMousePropagation);
            // A note to read, not a place to type: Tab passes it by.
            edit->setReadOnly(true);
            edit->setFocusPolicy(Qt::NoFocus);
            w = edit;
            break;
        }
        case ControlKind::RoundedRect:
        case ControlKind::Circle:
        case ControlKind::Rect:
            w = new ShapeWidget(entry.kind, entry.colour.value_or(Rgb{255, 255, 255}), this);
            break;
        case ControlKind::PictureBox:
            w = readout_ = new ReadoutBox(this);
            readout_->setCursor(pointerCursor(pointerIcon));
            readout_->setAttribute(Qt::WA_NoMousePropagation);
            break;
        case ControlKind::Button: {
            auto* button = new PanelButton(translatedCaption(entry.caption),
                                           entry.colour.value_or(Rgb{192, 192, 192}), this);
            button->setCursor(Qt::ArrowCursor);
            button->setAttribute(Qt::WA_NoMousePropagation);
            connect(button, &QPushButton::clicked, this, [this, id] { controlClicked(id); });
            w = button;
            break;
        }
        case ControlKind::Image: {
            auto* image = new ImageButton(QPixmap(), entry.bordered, this);
            image->setCursor(Qt::ArrowCursor);
            image->setAttribute(Qt::WA_NoMousePropagation);
            connect(image, &QAbstractButton::clicked, this, [this, id] { controlClicked(id); });
            w = image;
            break;
        }
        case ControlKind::Line:
            w = new LineWidget((entry.width < 0) != (entry.height < 0), this);
            break;
        case ControlKind::FileDialog:
            return nullptr;
    }
    w->setObjectName(fromUtf8(entry.name));
    return w;
}

// Undo and redo work whether or not "Zurück nehmen" is unfolded.
void Form1::addUndoKeys() {
    const auto add = [this](const QList<QKeySequence>& keys, void (Form1::*command)()) {
        auto* shortcut = new QShortcut(this);
        shortcut->setKeys(keys);
        connect(shortcut, &QShortcut::activated, this, command);
    };
    add(shortcutKeys(Control::Rückgängig), &Form1::undo);
    add(redoKeys(), &Form1::redo);
}

void Form1::addPrintKey() {
    auto* shortcut = new QShortcut(this);
    QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Print);
    if (!keys.contains(QKeySequence(Qt::CTRL | Qt::Key_P))) keys.prepend(Qt::CTRL | Qt::Key_P);
    shortcut->setKeys(keys);
    connect(shortcut, &QShortcut::activated, this, [this] {
        releaseGrab();
        printPicture();
    });
}

QString Form1::printCaption() const {
    // A loaded or saved picture's caption names it and its date; an untitled
    // one gets today's.
    QString caption = QString::fromStdString(logic_.caption());
    if (logic_.state().header.nameTag) return caption;
    return caption + QStringLiteral(", ") +
           QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
}

void Form1::printPicture() {
    if (logic_.ended()) return;
    printWithDialog(this, logic_.state().cellGrid, logic_.state().header.pageFormat,
                    printCaption());
}

QList<QKeySequence> Form1::redoKeys() {
    QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Redo);
    for (const QKeySequence& key :
         {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}) {
        if (!keys.contains(key)) keys.append(key);
    }
    return keys;
}

QList<QKeySequence> Form1::shortcutKeys(Control control) {
    const KeyboardHelp* help = keyboardHelp(control);
    if (help == nullptr || help->standardKey == QKeySequence::UnknownKey) return {};
    QList<QKeySequence> keys = QKeySequence::keyBindings(help->standardKey);
    if (!keys.contains(QKeySequence(help->key))) keys.prepend(QKeySequence(help->key));
    return keys;
}

// Tooltips, the keys and the Tab chain in the panel's order (the table's).
void Form1::addKeyboardHelp() {
    QWidget* previous = nullptr;
    for (const ControlSpec& entry : kControls) {
        const KeyboardHelp* help = keyboardHelp(entry.id);
        QWidget* w = control(entry.id);
        if (help == nullptr || w == nullptr) continue;
        QString tip = tr(help->tooltip);
        const QList<QKeySequence> keys = shortcutKeys(entry.id);
        if (!keys.isEmpty()) {
            tip += QStringLiteral(" (") + keys.first().toString(QKeySequence::NativeText) + u')';
            // A shortcut belongs to its control's widget: Qt lets it act only
            // while that widget is shown. Undo is the window's own (addUndoKeys).
            if (entry.id != Control::Rückgängig) {
                auto* shortcut = new QShortcut(w);
                shortcut->setKeys(keys);
                const Control id = entry.id;
                connect(shortcut, &QShortcut::activated, this, [this, id] { controlClicked(id); });
            }
        }
        w->setToolTip(tip);
        if (previous != nullptr) setTabOrder(previous, w);
        previous = w;
    }
}

void Form1::showCaption(const QString& caption) {
    // The title bar is the frame's when the form sits below a menu bar.
    window()->setWindowTitle(titleFor(caption, logic_.state().isModified != 0));
    window()->setWindowModified(logic_.state().isModified != 0);
}

void Form1::runCommand(Control control) {
    releaseGrab();
    const Before before = beforeCommand();
    if (logic_.command(control)) {
        syncView();
        tellWhatHappened(before, control);
    }
}

void Form1::undo() { travel(&MainWindow::undo, &MainWindow::undoAvailable, tr("Rückgängig: %1")); }

void Form1::redo() { travel(&MainWindow::redo, &MainWindow::redoAvailable, tr("Wiederholt: %1")); }

// The credit line names the step that moved, when one could.
void Form1::travel(void (MainWindow::*step)(), bool (MainWindow::*available)() const,
                   const QString& status) {
    releaseGrab();
    const bool could = (logic_.*available)();
    (logic_.*step)();
    syncView();
    if (could) showStatus(status.arg(stepName(logic_.history().lastMoved())));
}

void Form1::loadFile(const QByteArray& path) {
    if (logic_.ended()) return;
    releaseGrab();
    const Before before = beforeCommand();
    logic_.fileDropped(absolutePath(path).toStdString());
    syncView();
    tellWhatHappened(before, std::nullopt);
}

void Form1::controlClicked(Control control) {
    releaseGrab();  // a click from the keyboard during a drag
    const Before before = beforeCommand();
    if (logic_.click(control)) {
        syncView();
        tellWhatHappened(before, control);
    }
}

QString Form1::stepName(StepKind kind) {
    switch (kind) {
        case StepKind::Stroke:
            return tr("Strich");
        case StepKind::Shift:
            return tr("Verschieben");
        case StepKind::Trim:
            return tr("in die Ecke schieben");
        case StepKind::Mirror:
            return tr("Spiegeln");
        case StepKind::Transpose:
            return tr("Drehen");
        case StepKind::Resize:
            return tr("Größe ändern");
        case StepKind::PageFormat:
            return tr("Seitenformat");
    }
    return {};
}

Form1::Before Form1::beforeCommand() const {
    return {logic_.completedLoads(), logic_.state().fileName, logic_.state().isModified};
}

// The credit line tells for three seconds what a command did.
void Form1::tellWhatHappened(const Before& before, std::optional<Control> control) {
    const MainWindow& logic = logic_;
    const auto name = [](const std::string& path) {
        return QFile::decodeName(QByteArray::fromStdString(path)).section(u'/', -1);
    };
    if (logic.completedLoads() != before.loads) {
        showStatus(tr("Geladen: %1").arg(name(logic.lastLoaded())));
    } else if ((control == Control::Command4 || control == Control::Command5) &&
               !logic.state().isModified &&
               (before.modified || logic.state().fileName != before.fileName)) {
        showStatus(tr("Gespeichert: %1").arg(name(logic.state().fileName)));
    }
}

void Form1::showStatus(const QString& text) {
    auto* credit = qobject_cast<QLineEdit*>(control(Control::Text2));
    if (credit == nullptr) return;
    credit->setText(text);
    statusTimer_.start(3000);
}

QString Form1::statusText() const {
    const auto* credit = qobject_cast<QLineEdit*>(control(Control::Text2));
    return credit == nullptr ? QString() : credit->text();
}

void Form1::releaseGrab() {
    if (!grabbing_) return;
    releaseMouse();
    grabbing_ = false;
}

bool Form1::event(QEvent* event) {
    // A modal box opened in the middle of a drag gets the release; the grab
    // must not keep the mouse from it.
    if (event->type() == QEvent::WindowBlocked) releaseGrab();
    return QWidget::event(event);
}

void Form1::openFile(const QByteArray& path) {
    // The dialog hands over absolute paths; so does the command line.
    const Before before = beforeCommand();
    logic_.loadFile(absolutePath(path).toStdString());
    syncView();
    tellWhatHappened(before, std::nullopt);
}

void Form1::openFile(const QString& path) { openFile(fileSystemPath(path)); }

namespace {

// The one local file a drag carries, as the file system's bytes; empty for
// anything else.
QByteArray draggedFile(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls() || data->urls().size() != 1) return {};
    return localFilePath(data->urls().first());
}

}  // namespace

void Form1::dragEnterEvent(QDragEnterEvent* event) {
    if (!logic_.ended() && !draggedFile(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    }
}

void Form1::dropEvent(QDropEvent* event) {
    const QByteArray path = draggedFile(event->mimeData());
    if (logic_.ended() || path.isEmpty()) return;
    event->acceptProposedAction();
    // The load may ask first; the file manager must not wait for that answer.
    QMetaObject::invokeMethod(
        this,
        [this, file = absolutePath(path).toStdString()] {
            releaseGrab();
            const Before before = beforeCommand();
            logic_.fileDropped(file);
            syncView();
            tellWhatHappened(before, std::nullopt);
        },
        Qt::QueuedConnection);
}

void Form1::hideEvent(QHideEvent* event) {
    releaseGrab();
    QWidget::hideEvent(event);
}

void Form1::closeEvent(QCloseEvent* event) {
    // The logic decides: it may ask to save first, and it ends the program.
    if (!logic_.ended()) {
        logic_.closeRequested();
        syncView();
    }
    if (logic_.ended()) {
        event->accept();
    } else {
        event->ignore();
    }
}

void Form1::endProgram() {
    emit programEnded();
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void Form1::setPointer(QWidget* widget, int shape, int& shown) {
    if (widget == nullptr || shape == shown) return;
    widget->setCursor(pointerCursor(shape));
    shown = shape;
}

void Form1::syncView() {
    for (const ControlSpec& entry : kControls) {
        QWidget* w = widgets_[indexOf(entry.id)];
        if (w != nullptr) w->setVisible(logic_.isShown(entry.id));
    }
    setPointer(this, logic_.windowPointer(), windowPointerShown_);
    setPointer(control(Control::portrait), logic_.portraitPointer(), portraitPointerShown_);
    setPointer(control(Control::Landschaft), logic_.landschaftPointer(), landschaftPointerShown_);
    readout_->setText(QString::fromStdString(logic_.readout()));
    showCaption(QString::fromStdString(logic_.caption()));
    const bool portrait = logic_.state().isPortrait();
    static_cast<ImageButton*>(control(Control::portrait))->setMarked(portrait);
    static_cast<ImageButton*>(control(Control::Landschaft))->setMarked(!portrait);
    static_cast<PanelButton*>(control(Control::Rückgängig))
        ->setLooksDisabled(!logic_.undoAvailable());
    viewport_->setPage(logic_.state().geometry);
    canvas_->repaintChanged();
    emit viewSynced();
}

}  // namespace zil::qt
