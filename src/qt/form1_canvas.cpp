// SPDX-License-Identifier: GPL-3.0-or-later
// Form1's canvas room: the layout at the window zoom and the window's size,
// keeping the window on its screen, and the way of the mouse and of the
// keyboard's pen through the canvas viewport to the logic.

#include <QMouseEvent>
#include <QScreen>
#include <QSettings>
#include <QWindow>
#include <algorithm>
#include <cstdlib>

#include "export/page_image.h"
#include "qt/canvas_view.h"
#include "qt/canvas_viewport.h"
#include "qt/form1.h"
#include "qt/panel_widgets.h"
#include "qt/pictures.h"

namespace zil::qt {
namespace {

const QString kZoomSetting = QStringLiteral("window/zoom");
const QString kGridSetting = QStringLiteral("view/grid");

// Where a control sits at 100 %. A line runs between two points; its widget
// is their bounding box.
QRect logicalPlace(const ControlRow& entry) {
    if (entry.kind != ControlKind::Line) return QRect(entry.x, entry.y, entry.width, entry.height);
    const int x2 = entry.x + entry.width, y2 = entry.y + entry.height;
    return QRect(QPoint(std::min(entry.x, x2), std::min(entry.y, y2)),
                 QSize(std::abs(entry.width) + 1, std::abs(entry.height) + 1));
}

MouseButtons buttonBits(Qt::MouseButtons buttons) {
    MouseButtons bits = MouseButtons::None;
    if (buttons & Qt::LeftButton) bits |= MouseButtons::Left;
    if (buttons & Qt::RightButton) bits |= MouseButtons::Right;
    if (buttons & Qt::MiddleButton) bits |= MouseButtons::Middle;
    return bits;
}

bool maximised(const QWidget* window) {
    return (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) != 0;
}

}  // namespace

void Form1::connectViewport() {
    // The window starts with the keys on the panel's first control, as it
    // always did (the canvas would show its cursor); Tab from "Ende" reaches
    // the canvas.
    for (QWidget* w = viewport_->nextInFocusChain(); w != viewport_; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) != 0 && w->window() == window()) {
            w->setFocus(Qt::OtherFocusReason);
            break;
        }
    }
    // The keyboard's pen is the mouse's: the same handlers, the same steps.
    connect(viewport_, &CanvasViewport::penPressed, this, [this](MouseButtons button, QPointF at) {
        if (logic_.ended()) return;
        logic_.mousePress(button, at.x(), at.y());
        syncView();
    });
    connect(viewport_, &CanvasViewport::penMoved, this, [this](MouseButtons buttons, QPointF at) {
        if (logic_.ended()) return;
        logic_.mouseMove(buttons, at.x(), at.y());
        syncView();
    });
    connect(viewport_, &CanvasViewport::gridChanged, this, [this](bool on) {
        if (settings_ != nullptr) settings_->setValue(kGridSetting, on);
        syncZoomActions();
    });
    connect(viewport_, &CanvasViewport::magnificationChanged, this, &Form1::syncZoomActions);
    connect(viewport_, &CanvasViewport::penReleased, this, [this](MouseButtons button, QPointF at) {
        if (logic_.ended()) return;
        logic_.mouseRelease(button, at.x(), at.y());
        syncView();
    });
}

void Form1::setZoomPercent(int percent) {
    if (percent == zoom_.percent() ||
        std::find(kZoomSteps.begin(), kZoomSteps.end(), percent) == kZoomSteps.end()) {
        return;
    }
    zoom_ = Zoom(percent);
    applyZoom();
    if (settings_ != nullptr) settings_->setValue(kZoomSetting, percent);
    // The frame around the form takes its new size first.
    emit zoomChanged(percent);
    keepOnScreen();
    syncZoomActions();
}

QSize Form1::frameExtra() const {
    const QWidget* whole = window();
    if (!whole->isVisible()) return kGuessedFrame;
    const QSize extra = whole->frameGeometry().size() - size();
    // Without its frame yet (no window manager, or not yet decorated) the
    // window may still get one around its tool bar and menu bar.
    if (whole->frameGeometry() == whole->geometry()) {
        return (extra + kGuessedDecoration).expandedTo(kGuessedFrame);
    }
    return extra;
}

int Form1::largestZoomHere() const {
    const QScreen* here = screen();
    return here == nullptr ? kZoomSteps.back()
                           : largestFittingStep(here->availableGeometry().size(), frameExtra());
}

void Form1::fitScreen() {
    const int largest = largestZoomHere();
    if (zoom_.percent() > largest) setZoomPercent(largest);
    keepOnScreen();
}

void Form1::keepOnScreen() {
    QWidget* whole = window();
    const QScreen* here = whole->screen();
    if (!whole->isVisible() || maximised(whole) || here == nullptr) return;
    const QRect frame = whole->frameGeometry();
    const QPoint to = zil::qt::keepOnScreen(frame, here->availableGeometry());
    if (to != frame.topLeft()) whole->move(to);
}

void Form1::startOnScreen(QSettings& settings) {
    platform_.setSettings(&settings);
    const QRect available = screen()->availableGeometry();
    const QVariant remembered = settings.value(kZoomSetting);
    bool valid = false;
    const int rememberedPercent = remembered.toInt(&valid);
    // The frame as the shown window has it: its tool bar left of the form.
    setZoomPercent(startZoom(
        available.size(), valid ? std::optional(rememberedPercent) : std::nullopt, frameExtra()));
    settings_ = &settings;
    viewport_->setGrid(settings.value(kGridSetting, false).toBool());
    logic_.setExportScale(std::clamp(settings.value(kExportScaleSetting, 1).toInt(),
                                     kMinExportScale, kMaxExportScale));
    // Moved to a smaller screen, the window steps down until it fits.
    (void)window()->winId();  // the native window, whose screen changes are told
    if (QWindow* window = this->window()->windowHandle()) {
        connect(window, &QWindow::screenChanged, this, &Form1::fitScreen, Qt::UniqueConnection);
    }
    // Centred, so that every control, "Ende" included, lies on the screen.
    QWidget* whole = window();
    whole->move(available.topLeft() +
                QPoint(std::max(0, (available.width() - whole->width()) / 2),
                       std::max(0, (available.height() - whole->height()) / 2)));
}

// Every control drawn for the zoom; the window at least the layout's size,
// and exactly that unless maximised.
void Form1::applyZoom() {
    const QSize layout(zoom_.edge(kClientWidth), zoom_.edge(kClientHeight));
    setMinimumSize(layout);
    if (isWindow() && !maximised(this)) resize(layout);
    viewport_->setPercent(zoom_.percent());
    for (const ControlRow& entry : kControls) {
        QWidget* w = control(entry.id);
        if (w == nullptr) continue;
        const QRect place = logicalPlace(entry);
        switch (entry.kind) {
            case ControlKind::DrawingSurface:
                break;
            case ControlKind::TextField: {
                QFont f = font();
                if (zoom_.percent() != 100) f.setPixelSize(zoom_.lineWidth(baseFontPixels_));
                w->setFont(f);
                break;
            }
            case ControlKind::RoundedRect:
            case ControlKind::Circle:
            case ControlKind::Rect:
                static_cast<ShapeWidget*>(w)->setZoom(zoom_);
                break;
            case ControlKind::PictureBox:
                readout_->setZoom(zoom_, place.size());
                break;
            case ControlKind::Button:
                static_cast<PanelButton*>(w)->setZoom(zoom_);
                break;
            case ControlKind::Image:
                static_cast<ImageButton*>(w)->setZoom(zoom_, place.size(),
                                                      controlPicture(entry.id, zoom_.factor()));
                break;
            case ControlKind::Line:
                static_cast<LineWidget*>(w)->setZoom(zoom_);
                break;
            case ControlKind::FileDialog:
                break;
        }
    }
    placeControls();
}

void Form1::placeControls() {
    // What the window has grown by beyond the layout.
    const int wider = std::max(0, width() - zoom_.edge(kClientWidth));
    const int taller = std::max(0, height() - zoom_.edge(kClientHeight));
    for (const ControlRow& entry : kControls) {
        QWidget* w = control(entry.id);
        if (w == nullptr) continue;
        const QRect place = zoom_.rect(logicalPlace(entry));
        if (entry.kind == ControlKind::DrawingSurface) {
            viewport_->setGeometry(place.adjusted(0, 0, wider, taller));
        } else if (logicalPlace(entry).left() >= kPageWidth) {
            w->setGeometry(place.translated(wider, 0));  // the panel
        } else {
            w->setGeometry(place.translated(0, taller));  // the credit line
        }
    }
}

void Form1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeControls();
}

// Over the viewport a point means the page's point under it; beside it (the
// panel's background, the credit line's) what the same point of the layout
// meant before the window grew.
QPointF Form1::windowPoint(QPointF at) const {
    const QRect view = viewport_->geometry();
    const int wider = std::max(0, width() - zoom_.edge(kClientWidth));
    const int taller = std::max(0, height() - zoom_.edge(kClientHeight));
    if (at.x() >= view.x() + view.width()) {
        return {zoom_.toWindow(at.x() - wider), zoom_.toWindow(at.y())};
    }
    if (at.y() >= view.y() + view.height()) {
        return {zoom_.toWindow(at.x()), zoom_.toWindow(at.y() - taller)};
    }
    return viewport_->toWindow(at - QPointF(view.topLeft()));
}

void Form1::mousePressEvent(QMouseEvent* event) {
    const MouseButtons button = buttonBits(event->button());
    if (logic_.ended() || button == MouseButtons::None) return;
    // Keep the moves of a drag coming when it leaves the window.
    if (button == MouseButtons::Left && isVisible() && !grabbing_) {
        grabMouse();
        grabbing_ = true;
    }
    const QPointF at = windowPoint(event->position());
    const QPoint inViewport = event->position().toPoint() - viewport_->pos();
    if (viewport_->rect().contains(inViewport)) {
        // The middle button drags the page; it still reaches the logic.
        if (button == MouseButtons::Middle) {
            viewport_->beginPan(inViewport);
        } else {
            // A click into the canvas gives it the keys, the cursor on its cell.
            viewport_->setFocus(Qt::MouseFocusReason);
            viewport_->placeCursor(at);
        }
    }
    logic_.mousePress(button, at.x(), at.y());
    syncView();
}

void Form1::mouseMoveEvent(QMouseEvent* event) {
    if (logic_.ended()) return;
    if (viewport_->panning()) {
        if (event->buttons() & Qt::MiddleButton) {
            viewport_->panTo(event->position().toPoint() - viewport_->pos());
        } else {
            viewport_->endPan();
        }
    }
    const QPointF at = windowPoint(event->position());
    logic_.mouseMove(buttonBits(event->buttons()), at.x(), at.y());
    syncView();
}

void Form1::mouseReleaseEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) releaseGrab();
    if (event->button() == Qt::MiddleButton) viewport_->endPan();
    const MouseButtons button = buttonBits(event->button());
    if (logic_.ended() || button == MouseButtons::None) return;
    const QPointF at = windowPoint(event->position());
    logic_.mouseRelease(button, at.x(), at.y());
    syncView();  // a release ends a selection's drag
}

}  // namespace zil::qt
