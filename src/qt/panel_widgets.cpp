// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/panel_widgets.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>

namespace zil::qt {
namespace {

constexpr int kLargestCaptionPixels = 12;
constexpr int kSmallestCaptionPixels = 7;
constexpr int kLargestReadoutPixels = 11;
constexpr int kSmallestReadoutPixels = 7;
constexpr int kCornerRadius = 8;
constexpr int kBorder = 2;  // the sunken border and the button edge at 100 %

QColor toQColor(Rgb c) { return QColor(c.r, c.g, c.b); }

QString colourCss(const QColor& c) {
    return QStringLiteral("rgb(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

constexpr int kCaptionFlags = Qt::AlignCenter | Qt::TextWordWrap;

// Enter and Return press a focused panel control like Space does; outside a
// dialog Qt's buttons leave them alone.
bool clickOnEnter(QAbstractButton& button, const QKeyEvent& event) {
    if (event.modifiers() != Qt::NoModifier && event.modifiers() != Qt::KeypadModifier) {
        return false;
    }
    if (event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter) return false;
    button.click();
    return true;
}

// The keyboard focus: a black ring with a white one inside it on the
// control's outer edge, visible on every face colour and picture.
void drawFocusRing(QPainter& p, const QRect& r, int width) {
    const QRect inner = r.adjusted(width, width, -width, -width);
    QRegion black(r);
    black -= QRegion(inner);
    QRegion white(inner);
    white -= QRegion(inner.adjusted(width, width, -width, -width));
    p.save();
    p.setClipRegion(black);
    p.fillRect(r, Qt::black);
    p.setClipRegion(white);
    p.fillRect(r, Qt::white);
    p.restore();
}

// Maps a coordinate along one side of a control: near edges from the start,
// far edges from the widget's real end, so that rounding never moves a
// border off the widget.
int along(const Zoom& zoom, int u, int logical, int actual) {
    return 2 * u <= logical ? zoom.edge(u) : actual - zoom.edge(logical - u);
}

}  // namespace

void drawSunkenPanel(QPainter& p, const Zoom& zoom, QSize logical, QSize actual,
                     const QPalette& palette) {
    const int w = logical.width(), h = logical.height();
    // One pixel run (x, y, width, height) of the 100 % border at the zoom.
    const auto run = [&](int x, int y, int rw, int rh, const QColor& colour) {
        const int left = along(zoom, x, w, actual.width());
        const int top = along(zoom, y, h, actual.height());
        const int right = along(zoom, x + rw, w, actual.width());
        const int bottom = along(zoom, y + rh, h, actual.height());
        p.fillRect(QRect(left, top, right - left, bottom - top), colour);
    };
    // As Qt's sunken Windows panel: dark and shadow above and left, light
    // and midlight below and right.
    run(0, 0, w - 1, 1, palette.dark().color());
    run(0, 0, 1, h - 1, palette.dark().color());
    run(0, h - 1, w, 1, palette.light().color());
    run(w - 1, 0, 1, h, palette.light().color());
    run(1, 1, w - 3, 1, palette.shadow().color());
    run(1, 1, 1, h - 3, palette.shadow().color());
    run(1, h - 2, w - 2, 1, palette.midlight().color());
    run(w - 2, 1, 1, h - 2, palette.midlight().color());
}

// ------------------------------------------------------------------ PanelButton

PanelButton::PanelButton(const QString& caption, Rgb colour, QWidget* parent)
    : QPushButton(caption, parent), face_(toQColor(colour)) {
    // Tab reaches it; a mouse click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    setZoom(Zoom());
}

void PanelButton::setZoom(Zoom zoom) {
    zoom_ = zoom;
    // A plain face in the control's colour with a classic raised edge.
    setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: black;"
                                 " border: %3px outset %2; padding: 0px; }"
                                 "QPushButton:pressed { border-style: inset; }")
                      .arg(colourCss(face_), colourCss(face_.darker(130)))
                      .arg(zoom_.lineWidth(kBorder)));
    fitCaptionFont();
    update();
}

void PanelButton::setLooksDisabled(bool looksDisabled) {
    if (looksDisabled == looksDisabled_) return;
    looksDisabled_ = looksDisabled;
    update();
}

void PanelButton::keyPressEvent(QKeyEvent* event) {
    if (!clickOnEnter(*this, *event)) QPushButton::keyPressEvent(event);
}

QRect PanelButton::captionRect() const {
    const int x = zoom_.lineWidth(2), y = zoom_.lineWidth(1);
    return rect().adjusted(x, y, -x, -y);
}

// The largest font (within a classic small-caption range at the zoom) in
// which the whole caption fits the button; a slightly narrower font beats a
// smaller one.
void PanelButton::fitCaptionFont() {
    QFont f = font();
    const int largest = zoom_.lineWidth(kLargestCaptionPixels);
    const int smallest = zoom_.lineWidth(kSmallestCaptionPixels);
    for (int pixels = largest; pixels >= smallest; --pixels) {
        for (int stretch : {100, 90}) {
            f.setPixelSize(pixels);
            f.setStretch(stretch);
            const QRect needed = QFontMetrics(f).boundingRect(captionRect(), kCaptionFlags, text());
            if (captionRect().contains(needed)) {
                captionFont_ = f;
                return;
            }
        }
    }
    captionFont_ = f;
}

void PanelButton::resizeEvent(QResizeEvent* event) {
    QPushButton::resizeEvent(event);
    fitCaptionFont();
}

void PanelButton::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    p.drawControl(QStyle::CE_PushButton, option);
    const int edge = zoom_.lineWidth(kBorder);
    if (looksDisabled_) {
        p.fillRect(rect().adjusted(edge, edge, -edge, -edge), QColor(255, 255, 255, 120));
    }
    p.setFont(captionFont_);
    p.setPen(looksDisabled_ ? QColor(110, 110, 110) : QColor(Qt::black));
    const int shift = zoom_.lineWidth(1);
    const QRect r = isDown() ? captionRect().translated(shift, shift) : captionRect();
    p.drawText(r, kCaptionFlags, text());
    if (hasFocus()) drawFocusRing(p, rect(), zoom_.lineWidth(1));
}

// ------------------------------------------------------------------ ImageButton

ImageButton::ImageButton(const QPixmap& picture, bool bordered, QWidget* parent)
    : QAbstractButton(parent), picture_(picture), bordered_(bordered) {
    setFocusPolicy(Qt::TabFocus);
}

void ImageButton::setMarked(bool marked) {
    if (marked == marked_) return;
    marked_ = marked;
    update();
}

void ImageButton::setZoom(Zoom zoom, QSize logical, const QPixmap& picture) {
    zoom_ = zoom;
    logical_ = logical;
    picture_ = picture;
    update();
}

void ImageButton::keyPressEvent(QKeyEvent* event) {
    if (!clickOnEnter(*this, *event)) QAbstractButton::keyPressEvent(event);
}

void ImageButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (bordered_) {
        drawSunkenPanel(p, zoom_, logical_, size(), palette());
        const int border = zoom_.edge(kBorder);
        const QRect inner = rect().adjusted(border, border, -border, -border);
        p.drawPixmap(inner.topLeft() + QPoint((inner.width() - picture_.width()) / 2,
                                              (inner.height() - picture_.height()) / 2),
                     picture_);
    } else {
        p.drawPixmap(0, 0, picture_);
    }
    if (marked_) {
        // Three pixels wide just inside the border, over the picture's edge.
        const int border = zoom_.edge(kBorder), width = zoom_.lineWidth(3);
        const QRect outer = rect().adjusted(border, border, -border, -border);
        QRegion frame(outer);
        frame -= QRegion(outer.adjusted(width, width, -width, -width));
        p.setClipRegion(frame);
        p.fillRect(outer, QColor(0, 0, 160));
        p.setClipping(false);
    }
    if (hasFocus()) drawFocusRing(p, rect(), zoom_.lineWidth(1));
}

// ------------------------------------------------------------------ ShapeWidget

ShapeWidget::ShapeWidget(ControlKind kind, Rgb fill, QWidget* parent)
    : QWidget(parent), kind_(kind), fill_(toQColor(fill)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeWidget::setZoom(Zoom zoom) {
    zoom_ = zoom;
    update();
}

void ShapeWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int line = zoom_.lineWidth(1);
    p.setPen(QPen(palette().color(QPalette::WindowText), line, Qt::SolidLine, Qt::SquareCap,
                  Qt::MiterJoin));
    p.setBrush(fill_);
    const qreal inset = line / 2.0;
    const QRectF outline = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    switch (kind_) {
        case ControlKind::RoundedRect: {
            p.setRenderHint(QPainter::Antialiasing);
            const qreal radius = kCornerRadius * zoom_.factor();
            p.drawRoundedRect(outline, radius, radius);
            break;
        }
        case ControlKind::Circle: {
            // A circle keeps its round form in a non-square place, centred.
            p.setRenderHint(QPainter::Antialiasing);
            const qreal d = std::min(outline.width(), outline.height());
            p.drawEllipse(QRectF(outline.center().x() - d / 2, outline.center().y() - d / 2, d, d));
            break;
        }
        default:
            p.drawRect(outline);
            break;
    }
}

// ------------------------------------------------------------------ LineWidget

LineWidget::LineWidget(bool rising, QWidget* parent) : QWidget(parent), rising_(rising) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LineWidget::setZoom(Zoom zoom) {
    zoom_ = zoom;
    update();
}

void LineWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int line = zoom_.lineWidth(1);
    p.setPen(QPen(palette().color(QPalette::WindowText), line, Qt::SolidLine, Qt::FlatCap));
    // The pen's middle runs half its width inside the widget's edges.
    const QRectF r = QRectF(rect()).adjusted(line / 2.0, line / 2.0, -line / 2.0, -line / 2.0);
    if (rising_) {
        p.drawLine(r.bottomLeft(), r.topRight());
    } else {
        p.drawLine(r.topLeft(), r.bottomRight());
    }
}

// ------------------------------------------------------------------ ReadoutBox

ReadoutBox::ReadoutBox(QWidget* parent) : QFrame(parent) {
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

void ReadoutBox::setZoom(Zoom zoom, QSize logical) {
    zoom_ = zoom;
    logical_ = logical;
    const int border = zoom_.edge(kBorder);
    setContentsMargins(border, border, border, border);
    fitFont();
    update();
}

void ReadoutBox::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    fitFont();
    update();
}

// The widest readouts (" 163 : 108 ") must fit the box whole.
void ReadoutBox::fitFont() {
    QFont f = font();
    const int largest = zoom_.lineWidth(kLargestReadoutPixels);
    const int smallest = zoom_.lineWidth(kSmallestReadoutPixels);
    for (int size = largest; size >= smallest; --size) {
        f.setPixelSize(size);
        if (QFontMetrics(f).horizontalAdvance(text_) <= contentsRect().width()) break;
    }
    setFont(f);
}

void ReadoutBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    drawSunkenPanel(p, zoom_, logical_, size(), palette());
    const QRect area = contentsRect();
    p.setClipRect(area);
    p.setPen(palette().color(QPalette::Text));
    p.drawText(area.left(),
               area.top() + (area.height() + fontMetrics().ascent() - fontMetrics().descent()) / 2,
               text_);
}

}  // namespace zil::qt
