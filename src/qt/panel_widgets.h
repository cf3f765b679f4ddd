// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The kinds of control on the right-hand panel, as Qt widgets: coloured push
// buttons, clickable image pictures, filled shapes and lines, and the readout.
// Each draws itself at the window's zoom.

#include <QAbstractButton>
#include <QFrame>
#include <QPixmap>
#include <QPushButton>

#include "qt/zoom.h"
#include "window/control_table.h"

namespace zil::qt {

// The classic two-line sunken border of a control `logical` pixels large at
// 100 %, drawn at the zoom around a widget of `actual` pixels.
void drawSunkenPanel(QPainter& p, const Zoom& zoom, QSize logical, QSize actual,
                     const QPalette& palette);

// A push button on a plain background of its own colour. The caption stays
// exactly as given (leading and double blanks included); it wraps in the
// two-line buttons and the font shrinks until it fits. Tab reaches it, Space
// and Enter press it, and a black and white ring shows the focus.
class PanelButton : public QPushButton {
    Q_OBJECT
  public:
    PanelButton(const QString& caption, Rgb colour, QWidget* parent);

    // Greys the button out while it stays clickable: its handler decides
    // itself whether there is anything to do.
    void setLooksDisabled(bool looksDisabled);
    bool looksDisabled() const { return looksDisabled_; }
    void setZoom(Zoom zoom);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QRect captionRect() const;
    void fitCaptionFont();
    QColor face_;
    Zoom zoom_;
    QFont captionFont_;
    bool looksDisabled_ = false;
};

// An image control: its picture at its own size, optionally inside a thin
// sunken border; clicking it is a Click. Keyboard and focus as PanelButton.
class ImageButton : public QAbstractButton {
    Q_OBJECT
  public:
    ImageButton(const QPixmap& picture, bool bordered, QWidget* parent);
    const QPixmap& picture() const { return picture_; }

    // A marked image (the page format in force) gets a dark frame.
    void setMarked(bool marked);
    bool marked() const { return marked_; }
    // The picture drawn for that zoom; `logical` is the size at 100 %.
    void setZoom(Zoom zoom, QSize logical, const QPixmap& picture);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QPixmap picture_;
    bool bordered_;
    bool marked_ = false;
    Zoom zoom_;
    QSize logical_;
};

// A filled rounded rectangle, circle or rectangle with a thin border. Shapes
// take no mouse input: the window beneath gets it.
class ShapeWidget : public QWidget {
    Q_OBJECT
  public:
    ShapeWidget(ControlKind kind, Rgb fill, QWidget* parent);
    void setZoom(Zoom zoom);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    ControlKind kind_;
    QColor fill_;
    Zoom zoom_;
};

// A line across its widget: top-left to bottom-right, or bottom-left to
// top-right when rising.
class LineWidget : public QWidget {
    Q_OBJECT
  public:
    LineWidget(bool rising, QWidget* parent);
    void setZoom(Zoom zoom);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    bool rising_;
    Zoom zoom_;
};

// Picture2: one line of text, printed at its top-left corner.
class ReadoutBox : public QFrame {
    Q_OBJECT
  public:
    explicit ReadoutBox(QWidget* parent);
    void setText(const QString& text);
    const QString& text() const { return text_; }
    // `logical` is the size at 100 %.
    void setZoom(Zoom zoom, QSize logical);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void fitFont();
    QString text_;
    Zoom zoom_;
    QSize logical_;
};

}  // namespace zil::qt
