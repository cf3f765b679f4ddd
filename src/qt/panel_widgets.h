#pragma once
// The kinds of control on the right-hand panel, as Qt widgets: coloured push
// buttons, clickable image pictures, filled shapes and lines, and the readout.

#include <QAbstractButton>
#include <QFrame>
#include <QPixmap>
#include <QPushButton>

#include "window/control_table.h"

namespace zil::qt {

// A push button on a plain background of its own colour. The caption stays
// exactly as given (leading and double blanks included); it wraps in the
// two-line buttons and the font shrinks until it fits.
class PanelButton : public QPushButton {
    Q_OBJECT
  public:
    PanelButton(const QString& caption, Rgb colour, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QRect captionRect() const;
    void fitCaptionFont();
    QFont captionFont_;
};

// An image control: its picture at its own size, optionally inside a thin
// sunken border; clicking it is a Click.
class ImageButton : public QAbstractButton {
    Q_OBJECT
  public:
    ImageButton(const QPixmap& picture, bool bordered, QWidget* parent);
    const QPixmap& picture() const { return picture_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QPixmap picture_;
    bool bordered_;
};

// A filled rounded rectangle, circle or rectangle with a thin border. Shapes
// take no mouse input: the window beneath gets it.
class ShapeWidget : public QWidget {
    Q_OBJECT
  public:
    ShapeWidget(ControlKind kind, Rgb fill, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    ControlKind kind_;
    QColor fill_;
};

// A line across its widget: top-left to bottom-right, or bottom-left to
// top-right when rising.
class LineWidget : public QWidget {
    Q_OBJECT
  public:
    LineWidget(bool rising, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    bool rising_;
};

// Picture2: one line of text, printed at its top-left corner.
class ReadoutBox : public QFrame {
    Q_OBJECT
  public:
    explicit ReadoutBox(QWidget* parent);
    void setText(const QString& text);
    const QString& text() const { return text_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString text_;
};

}  // namespace zil::qt
