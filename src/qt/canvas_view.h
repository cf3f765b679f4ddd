#pragma once
// Picture1: shows the core raster through a QImage that shares its pixels, so
// the view never copies the picture; only the rectangle the logic touched is
// repainted. The QImage is made for each paint from the raster's buffer as it
// is then, so it can never point at pixels that are gone. It takes no mouse
// input: presses and moves reach Form1.

#include <QFrame>
#include <QImage>

#include "canvas/raster.h"

namespace zil::qt {

class CanvasView : public QFrame {
    Q_OBJECT
  public:
    CanvasView(Raster& raster, QWidget* parent);

    // Schedules a repaint of what changed in the raster since the last call.
    void repaintChanged();

    // The sunken border; the drawing area starts this far inside the view.
    static constexpr int kBorder = 2;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Raster& raster_;
};

}  // namespace zil::qt
