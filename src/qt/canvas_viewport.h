// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The canvas area of Form1: a viewport onto the page holding the canvas view
// and, where the magnified page does not fit, scroll bars. It magnifies
// (Strg+wheel about the pointer, steps about its centre), scrolls (wheel,
// Umschalt+wheel, a drag with the middle button) and, while it has the
// keyboard focus, moves a cell cursor and paints with the keyboard. Presses
// and moves of the mouse pass through it to Form1, which asks toWindow() what
// they mean; the keyboard's presses, moves and releases leave it as signals
// carrying window coordinates, for Form1 to hand to the logic as the mouse's.

#include <QPointF>
#include <QWidget>
#include <optional>

#include "canvas/raster.h"
#include "model/page_format.h"
#include "qt/magnifier.h"
#include "window/mouse.h"

class QScrollBar;

namespace zil::qt {

class CanvasView;

class CanvasViewport : public QWidget {
    Q_OBJECT
  public:
    CanvasViewport(Raster& raster, QWidget* parent);

    CanvasView* view() const { return view_; }
    const Magnifier& magnifier() const { return magnifier_; }
    int magnification() const { return magnifier_.magnification(); }
    QScrollBar* horizontalBar() const { return horizontal_; }
    QScrollBar* verticalBar() const { return vertical_; }

    // The window zoom the page is drawn at, below the magnification.
    void setPercent(int percent);
    // The page format in force: the cursor's range and the grid's cells.
    void setPage(const PageGeometry& geometry);
    // A point of the viewport (its own pixels) as a window coordinate.
    QPointF toWindow(QPointF viewportPoint) const;
    void setScroll(QPoint scroll);

    bool grid() const;
    // Where the keyboard's cursor is (also while hidden).
    CellPlace cursorCell() const { return cursor_; }
    // A press on the page puts the cursor on its cell, if the pen reaches it.
    void placeCursor(QPointF window);

    // The middle button's drag: the page follows the pointer (positions in
    // the viewport's pixels).
    void beginPan(QPoint at);
    void panTo(QPoint at);
    void endPan() { panning_ = false; }
    bool panning() const { return panning_; }

    // About a point of the viewport: the cell under it stays under it.
    void magnifyAbout(int magnification, QPointF at);
    // Strg+Plus and Strg+Minus step about the viewport's centre; Strg+0
    // shows the whole page again.
    void magnifyIn();
    void magnifyOut();
    void magnifyReset();
    void setGrid(bool on);
    void toggleGrid() { setGrid(!grid()); }

  signals:
    void magnificationChanged(int magnification);
    void gridChanged(bool on);
    // The keyboard's pen, in the mouse's terms: window coordinates at 100 %.
    void penPressed(zil::MouseButtons button, QPointF window);
    void penMoved(zil::MouseButtons buttons, QPointF window);
    void penReleased(zil::MouseButtons button, QPointF window);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    void layoutBars();
    void scrolled();
    void showCursor();
    bool moveCursor(int rows, int columns);
    void endKeyStroke();
    QPointF cursorCentre() const { return cellCentre(page_, cursor_); }

    CanvasView* view_;
    QScrollBar* horizontal_;
    QScrollBar* vertical_;
    Magnifier magnifier_;
    PageGeometry page_ = kPortraitGeometry;
    CellPlace cursor_;
    bool keyStroke_ = false;
    bool panning_ = false;
    QPoint panFrom_;
    QPoint panScroll_;
    int wheelMagnify_ = 0;  // wheel eighths of a degree not yet a step
    bool syncing_ = false;
};

}  // namespace zil::qt
