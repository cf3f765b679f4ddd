// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The shape being dragged, drawn over the canvas view until the release
// stores it: a layer of its own on top of the view, so that the canvas's
// pixels (and what is printed or exported) never hold it. It takes no input.

#include <QColor>
#include <QWidget>

#include "model/grid.h"

namespace zil {
class MainWindow;
}

namespace zil::qt {

class CanvasView;

class ShapePreviewLayer : public QWidget {
    Q_OBJECT
  public:
    // Lies over view and follows its size; shows logic's shape preview.
    ShapePreviewLayer(const MainWindow& logic, CanvasView* view);

    // Repaints where the preview was and where it is now.
    void sync();
    // Where the preview's cells lie in the view; empty without a shape.
    QRect previewArea() const;

    // The colour of each pen's preview: black and red as the cells show, and
    // white cells as a light grey, which white ground and black cells both show.
    static QColor penColour(Cell pen);

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    const MainWindow& logic_;
    CanvasView* view_;
    QRect shown_;  // the area painted last
};

}  // namespace zil::qt
