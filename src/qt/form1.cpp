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

QColor toQColor(Rgb c) { return QColor(c.r, c.g, c.b); }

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

    platform_.setDialogParent(this);
    platform_.offerAllPicturesEntry(true);
    connect(&platform_, &QtPlatform::captionSet, this, &Form1::showCaption);
    connect(&platform_, &QtPlatform::canvasTextAdded, this, [this] { canvas_->repaintChanged(); });
    connect(&platform_, &QtPlatform::ended, this, &Form1::endProgram);
    // The credit line tells for three seconds what a load or a save did; the
    // frame keeps the recent files by the same events.
    const auto fileName = [](const QByteArray& path) {
        return QFile::decodeName(path).section(u'/', -1);
    };
    connect(&platform_, &QtPlatform::loaded, this, [this, fileName](const QByteArray& path) {
        status_.show(translatedText(TextId::StatusLoaded).arg(fileName(path)));
        emit pictureLoaded(absolutePath(path));
    });
    connect(&platform_, &QtPlatform::saved, this, [this, fileName](const QByteArray& path) {
        status_.show(translatedText(TextId::StatusSaved).arg(fileName(path)));
        emit pictureSaved(absolutePath(path));
    });
    connect(&platform_, &QtPlatform::historyMoved, this, [this] { actions_->sync(logic_); });
    connect(&platform_, &QtPlatform::modifiedSet, this,
            [this] { showCaption(QString::fromStdString(logic_.caption())); });
    connect(&platform_, &QtPlatform::cellsDropped, this,
            [this] { status_.show(translatedText(TextId::StatusCellsDropped)); });
    platform_.setPdfCaption([this] { return printCaption(); });

    // The actions first: the panel's buttons trigger them.
    actions_ = new CommandActions(this, nullptr, this);
    connect(actions_, &CommandActions::triggered, this, &Form1::runCommand);
    for (const ControlRow& entry : kControls) widgets_[indexOf(entry.id)] = createControl(entry);
    status_.attach(qobject_cast<QLineEdit*>(control(Control::Text2)));
    preview_ = new ShapePreviewLayer(logic_, canvas_);
    addKeyboardHelp();
    connectViewport();
    connectSelection();
    applyZoom();

    logic_.form_load();
    syncView();
}

QWidget* Form1::createControl(const ControlRow& entry) {
    QWidget* w = nullptr;
    const Control id = entry.id;
    switch (entry.kind) {
        case ControlKind::DrawingSurface:
            viewport_ = new CanvasViewport(logic_.canvas(), this);
            w = canvas_ = viewport_->view();
            break;
        case ControlKind::TextField: {
            auto* edit = new QLineEdit(this);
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
            readout_->setCursor(pointerCursor(Pointer::Icon));
            readout_->setAttribute(Qt::WA_NoMousePropagation);
            break;
        case ControlKind::Button: {
            auto* button =
                new PanelButton(entry.caption ? translatedText(*entry.caption) : QString(),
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

// The zoom keys act only where a step is left to take.
void Form1::syncZoomActions() {
    const int percent = zoom_.percent();
    const bool on = !logic_.ended();
    action(CommandId::WindowLarger)
        ->setEnabled(on && nextZoomStep(percent, +1, largestZoomHere()) != percent);
    action(CommandId::WindowSmaller)->setEnabled(on && nextZoomStep(percent, -1) != percent);
    const int magnification = viewport_->magnification();
    action(CommandId::MagnifyIn)->setEnabled(on && magnification < kMagnifications.back());
    action(CommandId::MagnifyOut)->setEnabled(on && magnification > kMagnifications.front());
    action(CommandId::MagnifyReset)->setEnabled(on && magnification != kMagnifications.front());
    action(CommandId::Grid)->setChecked(viewport_->grid());
    action(CommandId::Print)->setEnabled(on);
}

void Form1::addKeyboardHelp() {
    QWidget* previous = nullptr;
    for (const ControlRow& entry : kControls) {
        const auto command = commandOfControl(entry.id);
        QWidget* w = control(entry.id);
        if (!command || w == nullptr) continue;
        // The command's tip and first key, as its menu item shows them.
        w->setToolTip(action(*command)->toolTip());
        if (previous != nullptr) setTabOrder(previous, w);
        previous = w;
    }
}

void Form1::showCaption(const QString& caption) {
    // The title bar is the frame's when the form sits below a menu bar.
    // The mark shows what differs from the picture last saved or loaded, so
    // undoing back to it clears the mark.
    const bool changed = logic_.hasUnsavedChanges();
    window()->setWindowTitle(titleFor(caption, changed));
    window()->setWindowModified(changed);
}

void Form1::runCommand(CommandId id) {
    releaseGrab();  // a key or a menu during a drag
    if (commandRow(id).handler == nullptr) {
        // Printing shows the picture with a floating block put down.
        if (!keepsSelection(id) && logic_.run(id)) syncView();
        runViewCommand(id);
        return;
    }
    const bool could = logic_.canRun(id);
    if (!logic_.run(id)) return;
    syncView();
    if (id == CommandId::Export && settings_ != nullptr) {
        settings_->setValue(kExportScaleSetting, logic_.exportScale());
    }
    // The credit line names the step that moved, when one could.
    if (could && (id == CommandId::Undo || id == CommandId::Redo)) {
        const TextId status = id == CommandId::Undo ? TextId::StatusUndone : TextId::StatusRedone;
        status_.show(
            translatedText(status).arg(translatedText(stepText(logic_.history().lastMoved()))));
    }
}

void Form1::runViewCommand(CommandId id) {
    switch (id) {
        case CommandId::Print:
            printPicture();
            return;
        case CommandId::MagnifyIn:
            viewport_->magnifyIn();
            return;
        case CommandId::MagnifyOut:
            viewport_->magnifyOut();
            return;
        case CommandId::MagnifyReset:
            viewport_->magnifyReset();
            return;
        case CommandId::Grid:
            viewport_->toggleGrid();
            return;
        case CommandId::WindowLarger:
            // Up only to the largest step that fits the screen the window is on.
            setZoomPercent(nextZoomStep(zoom_.percent(), +1, largestZoomHere()));
            return;
        case CommandId::WindowSmaller:
            setZoomPercent(nextZoomStep(zoom_.percent(), -1));
            return;
        default:
            emit viewCommand(id);
            return;
    }
}

void Form1::loadFile(const QByteArray& path) {
    if (logic_.ended()) return;
    releaseGrab();
    logic_.fileDropped(absolutePath(path).toStdString());
    syncView();
}

// A click on a panel control: its command's action, so that a greyed
// command does nothing from the panel either; a control without a command
// still ends a stroke.
void Form1::controlClicked(Control control) {
    releaseGrab();
    // A hidden control takes no click, whatever reached it.
    if (!logic_.isShown(control)) return;
    if (const auto id = commandOfControl(control)) {
        action(*id)->trigger();
        return;
    }
    if (logic_.click(control)) syncView();
}

QString Form1::statusText() const { return status_.text(); }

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
    logic_.loadFile(absolutePath(path).toStdString());
    syncView();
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
            logic_.fileDropped(file);
            syncView();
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

void Form1::setPointer(QWidget* widget, Pointer shape, std::optional<Pointer>& shown) {
    if (widget == nullptr || shape == shown) return;
    widget->setCursor(pointerCursor(shape));
    shown = shape;
}

void Form1::syncView() {
    for (const ControlRow& entry : kControls) {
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
        ->setLooksDisabled(!logic_.canRun(CommandId::Undo));
    viewport_->setPage(logic_.state().geometry);
    actions_->sync(logic_);
    syncZoomActions();
    canvas_->repaintChanged();
    syncSelection();
    preview_->sync();
    emit viewSynced();
}

}  // namespace zil::qt
