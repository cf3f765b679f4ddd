// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/canvas_viewport.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "qt/canvas_view.h"
#include "window/main_window.h"

namespace zil::qt {
namespace {

// One notch of a wheel, in eighths of a degree.
constexpr int kNotch = 120;
// How far a wheel line scrolls, in the viewport's pixels.
constexpr int kLinePixels = 20;

}  // namespace

// The view and both bars are children of this widget; the bars start hidden and layoutBars()
// decides whether they are shown.
CanvasViewport::CanvasViewport(Raster& raster, QWidget* parent)
    : QWidget(parent),
      view_(new CanvasView(raster, this)),
      horizontal_(new QScrollBar(Qt::Horizontal, this)),
      vertical_(new QScrollBar(Qt::Vertical, this)) {
    setObjectName(QStringLiteral("canvasViewport"));
    // A click into the canvas or Tab gives it the keys; the mouse's presses
    // and moves are not its own: they pass on to the window.
    setFocusPolicy(Qt::StrongFocus);
    // Moves without a button pass on to the window's readout too.
    setMouseTracking(true);
    horizontal_->hide();
    vertical_->hide();
    for (QScrollBar* bar : {horizontal_, vertical_}) {
        bar->setFocusPolicy(Qt::NoFocus);
        bar->setCursor(Qt::ArrowCursor);
        // scrolled() sets both bars one after the other, so without the syncing_ guard the first
        // setValue would call setScroll with the other bar's old value and scroll to a mixed
        // position.
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            if (!syncing_) setScroll(QPoint(horizontal_->value(), vertical_->value()));
        });
    }
    // Gives the magnifier its viewport size and the view its first mapping before anything is
    // shown.
    layoutBars();
}

void CanvasViewport::setPercent(int percent) {
    if (percent == magnifier_.percent()) return;
    magnifier_.setPercent(percent);
    // A new zoom changes the content size, so the bars may appear or vanish.
    layoutBars();
}

void CanvasViewport::setPage(const PageGeometry& geometry) {
    if (geometry == page_) return;
    page_ = geometry;
    // Keeps the cursor inside a smaller format: at row 40 with a new rowLimit of 30 it moves to
    // row 30.
    cursor_ = {std::clamp(cursor_.row, 1, page_.rowLimit),
               std::clamp(cursor_.column, 1, page_.columnLimit)};
    view_->setPage(geometry);
    showCursor();
}

QPointF CanvasViewport::toWindow(QPointF viewportPoint) const {
    // Window coordinates are measured from the view's corner, not the viewport's, so the view's
    // position is taken off first.
    return magnifier_.toWindow(viewportPoint - QPointF(view_->pos()));
}

void CanvasViewport::setScroll(QPoint scroll) {
    magnifier_.setScroll(scroll);
    scrolled();
}

bool CanvasViewport::grid() const { return view_->grid(); }

void CanvasViewport::setGrid(bool on) {
    if (on == grid()) return;
    view_->setGrid(on);
    emit gridChanged(on);
}

void CanvasViewport::placeCursor(QPointF window) {
    const CellPlace cell = cellAt(page_, window);
    // A press outside the cells the page format allows leaves the cursor where it was.
    if (cell.row < 1 || cell.row > page_.rowLimit || cell.column < 1 ||
        cell.column > page_.columnLimit) {
        return;
    }
    cursor_ = cell;
    showCursor();
}

void CanvasViewport::beginPan(QPoint at) {
    panning_ = true;
    panFrom_ = at;
    // The scroll at the press, so that each move is measured from the start of the drag and not
    // from the last move.
    panScroll_ = magnifier_.scroll();
}

void CanvasViewport::panTo(QPoint at) {
    // The scroll falls by the pointer's travel: a drag 30 pixels to the right lowers the
    // horizontal scroll by 30, so the page follows the pointer.
    if (panning_) setScroll(panScroll_ - (at - panFrom_));
}

void CanvasViewport::magnifyAbout(int magnification, QPointF at) {
    if (magnification == magnifier_.magnification()) return;
    const int before = magnifier_.magnification();
    magnifier_.magnifyAbout(magnification, at);
    // When the magnifier keeps its magnification, nothing is laid out again and no signal is sent.
    if (magnifier_.magnification() == before) return;
    layoutBars();
    emit magnificationChanged(magnifier_.magnification());
}

void CanvasViewport::magnifyIn() {
    magnifyAbout(Magnifier::nextMagnification(magnification(), +1), QRectF(view_->rect()).center());
}

void CanvasViewport::magnifyOut() {
    magnifyAbout(Magnifier::nextMagnification(magnification(), -1), QRectF(view_->rect()).center());
}

void CanvasViewport::magnifyReset() { magnifyAbout(1, QRectF(view_->rect()).center()); }

void CanvasViewport::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutBars();
}

// The view fills the viewport but for the scroll bars that the magnified
// page needs; a bar that appears can make the other one needed.
void CanvasViewport::layoutBars() {
    const QSize content = magnifier_.contentSize();
    const int barWidth = vertical_->sizeHint().width();
    const int barHeight = horizontal_->sizeHint().height();
    bool across = false, down = false;
    // Two passes settle the bars: a page 10 pixels too tall gets a vertical bar; this narrows the
    // view, and if the page is then too wide the second pass adds the horizontal bar and checks
    // the height again with it.
    for (int i = 0; i < 2; ++i) {
        across = content.width() > width() - (down ? barWidth : 0);
        down = content.height() > height() - (across ? barHeight : 0);
    }
    // A viewport smaller than a bar still gives the view a size of zero or more.
    const QSize inner(std::max(0, width() - (down ? barWidth : 0)),
                      std::max(0, height() - (across ? barHeight : 0)));
    view_->setGeometry(QRect(QPoint(0, 0), inner));
    horizontal_->setGeometry(0, inner.height(), inner.width(), barHeight);
    vertical_->setGeometry(inner.width(), 0, barWidth, inner.height());
    horizontal_->setVisible(across);
    vertical_->setVisible(down);
    // The magnifier must know the new size before scrolled() asks it for the largest scroll.
    magnifier_.setViewportSize(inner);
    scrolled();
}

void CanvasViewport::scrolled() {
    const QPoint most = magnifier_.maxScroll();
    const QSize inner = magnifier_.viewportSize();
    syncing_ = true;
    // Each range is set before its value, so the value is not clipped to the range of the old
    // layout; a page step of at least 1 keeps an empty viewport valid.
    horizontal_->setRange(0, most.x());
    horizontal_->setPageStep(std::max(1, inner.width()));
    horizontal_->setSingleStep(kLinePixels);
    horizontal_->setValue(magnifier_.scroll().x());
    vertical_->setRange(0, most.y());
    vertical_->setPageStep(std::max(1, inner.height()));
    vertical_->setSingleStep(kLinePixels);
    vertical_->setValue(magnifier_.scroll().y());
    syncing_ = false;
    // The view gets the mapping last, once the bars hold the same scroll.
    view_->setMapping(magnifier_.pageZoom(), magnifier_.scroll());
}

void CanvasViewport::wheelEvent(QWheelEvent* event) {
    const QPoint angle = event->angleDelta();
    if (event->modifiers() & Qt::ControlModifier) {
        // A notch a step; a touchpad's small deltas add up to one.
        wheelMagnify_ += angle.y() != 0 ? angle.y() : angle.x();
        // The point stays in view coordinates, the same as magnifyIn() and magnifyOut() use.
        const QPointF at = event->position() - QPointF(view_->pos());
        for (; wheelMagnify_ >= kNotch; wheelMagnify_ -= kNotch) {
            magnifyAbout(Magnifier::nextMagnification(magnification(), +1), at);
        }
        for (; wheelMagnify_ <= -kNotch; wheelMagnify_ += kNotch) {
            magnifyAbout(Magnifier::nextMagnification(magnification(), -1), at);
        }
        event->accept();
        return;
    }
    // Pixels where the device gives them, else lines.
    QPoint delta = event->pixelDelta();
    // Multiplied before dividing so that small angles still scroll: 120 eighths with 3 lines gives
    // 120 × 3 × 20 / 120 = 60 pixels, and 15 eighths gives 7.
    if (delta.isNull()) delta = angle * QApplication::wheelScrollLines() * kLinePixels / kNotch;
    // Umschalt turns the wheel sideways (unless the system has done so).
    if ((event->modifiers() & Qt::ShiftModifier) && delta.x() == 0) delta = {delta.y(), 0};
    // A positive delta, the wheel turned away from the user, lowers the scroll and shows more of
    // the top.
    setScroll(magnifier_.scroll() - delta);
    event->accept();
}

void CanvasViewport::keyPressEvent(QKeyEvent* event) {
    // The keypad's arrows count as the plain arrows.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    int rows = 0, columns = 0;
    switch (event->key()) {
        case Qt::Key_Left:
            columns = -1;
            break;
        case Qt::Key_Right:
            columns = 1;
            break;
        case Qt::Key_Up:
            rows = -1;
            break;
        case Qt::Key_Down:
            rows = 1;
            break;
        case Qt::Key_Space:
            if (modifiers != Qt::NoModifier) break;
            // Any open Umschalt stroke is released before the click, so two strokes never overlap.
            endKeyStroke();
            // A click at the cursor: one stroke of one cell.
            emit penPressed(MouseButtons::Left, cursorCentre());
            emit penReleased(MouseButtons::Left, cursorCentre());
            event->accept();
            return;
        default:
            break;
    }
    if ((rows != 0 || columns != 0) &&
        (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier)) {
        if (modifiers == Qt::ShiftModifier) {
            // A drag from the cursor's cell: the stroke runs until Umschalt
            // is let go.
            if (!keyStroke_) {
                keyStroke_ = true;
                emit penPressed(MouseButtons::Left, cursorCentre());
            }
            // At the page's edge the clamped cursor does not move, so no move is sent.
            if (moveCursor(rows, columns)) emit penMoved(MouseButtons::Left, cursorCentre());
        } else {
            endKeyStroke();
            // A move without a button: the readout follows the cursor.
            if (moveCursor(rows, columns)) emit penMoved(MouseButtons::None, cursorCentre());
        }
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CanvasViewport::keyReleaseEvent(QKeyEvent* event) {
    // Auto-repeated Shift releases are skipped, so a held key does not end the stroke early.
    if (event->key() == Qt::Key_Shift && !event->isAutoRepeat()) endKeyStroke();
    QWidget::keyReleaseEvent(event);
}

void CanvasViewport::endKeyStroke() {
    if (!keyStroke_) return;
    keyStroke_ = false;
    emit penReleased(MouseButtons::Left, cursorCentre());
}

bool CanvasViewport::moveCursor(int rows, int columns) {
    const CellPlace next{std::clamp(cursor_.row + rows, 1, page_.rowLimit),
                         std::clamp(cursor_.column + columns, 1, page_.columnLimit)};
    if (next == cursor_) return false;
    cursor_ = next;
    // showCursor() comes first: cursorFrame() is read from the view, which must already frame the
    // new cell before the magnifier scrolls to it.
    showCursor();
    magnifier_.ensureVisible(view_->cursorFrame());
    scrolled();
    return true;
}

void CanvasViewport::showCursor() {
    // Without the focus the frame is hidden, but cursor_ keeps its cell for when the focus
    // returns.
    view_->setCellCursor(hasFocus() ? std::optional(cursor_) : std::nullopt);
}

void CanvasViewport::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    showCursor();
    // Only focus by Tab or Backtab scrolls to the cursor and moves the readout there; other kinds
    // of focus only show the frame.
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason) {
        magnifier_.ensureVisible(view_->cursorFrame());
        scrolled();
        emit penMoved(MouseButtons::None, cursorCentre());
    }
}

void CanvasViewport::focusOutEvent(QFocusEvent* event) {
    // The stroke is released here because the Umschalt release after the focus has gone would not
    // reach this widget.
    endKeyStroke();
    QWidget::focusOutEvent(event);
    showCursor();
}

}  // namespace zil::qt
