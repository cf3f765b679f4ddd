#include "qt/form1.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <algorithm>
#include <cstdlib>

#include "qt/canvas_view.h"
#include "qt/panel_widgets.h"
#include "qt/pictures.h"

namespace zil::qt {
namespace {

// Text2's own note; nothing reads it.
constexpr char kCreditNote[] = "zil_punktla 1.0 \u2013 Zellbilder mit der Maus zeichnen";

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QColor toQColor(Rgb c) { return QColor(c.r, c.g, c.b); }

int buttonBits(Qt::MouseButtons buttons) {
    int bits = 0;
    if (buttons & Qt::LeftButton) bits |= buttonLeft;
    if (buttons & Qt::RightButton) bits |= buttonRight;
    if (buttons & Qt::MiddleButton) bits |= buttonMiddle;
    return bits;
}

}  // namespace

Form1::Form1(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      logic_(platform_) {
    setObjectName(QStringLiteral("Form1"));
    setFixedSize(kClientWidth, kClientHeight);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, toQColor(kWindowBackground));
    setPalette(pal);
    setAutoFillBackground(true);
    setWindowIcon(drawnWindowIcon());
    // Moves without a button must reach the readout.
    setMouseTracking(true);

    platform_.setDialogParent(this);
    connect(&platform_, &QtPlatform::captionSet, this, &QWidget::setWindowTitle);
    connect(&platform_, &QtPlatform::canvasTextAdded, this, [this] { canvas_->repaintChanged(); });
    connect(&platform_, &QtPlatform::ended, this, &Form1::endProgram);

    for (const ControlSpec& entry : kControls) widgets_[indexOf(entry.id)] = createControl(entry);

    logic_.form_load();
    syncView();
}

QWidget* Form1::createControl(const ControlSpec& entry) {
    QWidget* w = nullptr;
    const Control id = entry.id;
    QRect place(entry.x, entry.y, entry.width, entry.height);
    switch (entry.kind) {
        case ControlKind::DrawingSurface:
            w = canvas_ = new CanvasView(logic_.canvas(), this);
            break;
        case ControlKind::TextField: {
            auto* edit = new QLineEdit(QString::fromUtf8(kCreditNote), this);
            edit->setFrame(false);
            // Top-aligned: the field reaches 8 pixels past the client area.
            edit->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            QPalette pal = edit->palette();
            pal.setColor(QPalette::Base, toQColor(entry.colour.value_or(kWindowBackground)));
            edit->setPalette(pal);
            edit->setAttribute(Qt::WA_NoMousePropagation);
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
            auto* button = new PanelButton(fromUtf8(entry.caption),
                                           entry.colour.value_or(Rgb{192, 192, 192}), this);
            button->setCursor(Qt::ArrowCursor);
            button->setAttribute(Qt::WA_NoMousePropagation);
            connect(button, &QPushButton::clicked, this, [this, id] { controlClicked(id); });
            w = button;
            break;
        }
        case ControlKind::Image: {
            auto* image = new ImageButton(controlPicture(id), entry.bordered, this);
            image->setCursor(Qt::ArrowCursor);
            image->setAttribute(Qt::WA_NoMousePropagation);
            connect(image, &QAbstractButton::clicked, this, [this, id] { controlClicked(id); });
            w = image;
            break;
        }
        case ControlKind::Line: {
            // A line runs between two points; its widget is their bounding box.
            const int x2 = entry.x + entry.width, y2 = entry.y + entry.height;
            place = QRect(QPoint(std::min(entry.x, x2), std::min(entry.y, y2)),
                          QSize(std::abs(entry.width) + 1, std::abs(entry.height) + 1));
            w = new LineWidget((entry.width < 0) != (entry.height < 0), this);
            break;
        }
        case ControlKind::FileDialog:
            return nullptr;
    }
    w->setObjectName(fromUtf8(entry.name));
    w->setGeometry(place);
    return w;
}

void Form1::controlClicked(Control control) {
    releaseGrab();  // a click from the keyboard during a drag
    if (logic_.click(control)) syncView();
}

void Form1::mousePressEvent(QMouseEvent* event) {
    const int button = buttonBits(event->button());
    if (logic_.ended() || button == 0) return;
    // Keep the moves of a drag coming when it leaves the window.
    if (button == buttonLeft && isVisible() && !grabbing_) {
        grabMouse();
        grabbing_ = true;
    }
    logic_.mousePress(button, event->position().x(), event->position().y());
    syncView();
}

void Form1::mouseMoveEvent(QMouseEvent* event) {
    if (logic_.ended()) return;
    logic_.mouseMove(buttonBits(event->buttons()), event->position().x(), event->position().y());
    syncView();
}

void Form1::mouseReleaseEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) releaseGrab();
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
    setWindowTitle(QString::fromStdString(logic_.caption()));
    canvas_->repaintChanged();
}

}  // namespace zil::qt
