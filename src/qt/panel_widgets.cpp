#include "qt/panel_widgets.h"

#include <qdrawutil.h>

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>

namespace zil::qt {
namespace {

constexpr int kLargestCaptionPixels = 12;
constexpr int kSmallestCaptionPixels = 7;
constexpr int kCornerRadius = 8;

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
void drawFocusRing(QPainter& p, const QRect& r) {
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.setPen(QPen(Qt::white, 1));
    p.drawRect(r.adjusted(1, 1, -2, -2));
    p.restore();
}

}  // namespace

// ------------------------------------------------------------------ PanelButton

PanelButton::PanelButton(const QString& caption, Rgb colour, QWidget* parent)
    : QPushButton(caption, parent) {
    const QColor face = toQColor(colour);
    // A plain face in the control's colour with a classic raised edge.
    setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: black;"
                                 " border: 2px outset %2; padding: 0px; }"
                                 "QPushButton:pressed { border-style: inset; }")
                      .arg(colourCss(face), colourCss(face.darker(130))));
    // Tab reaches it; a mouse click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    fitCaptionFont();
}

void PanelButton::setLooksDisabled(bool looksDisabled) {
    if (looksDisabled == looksDisabled_) return;
    looksDisabled_ = looksDisabled;
    update();
}

void PanelButton::keyPressEvent(QKeyEvent* event) {
    if (!clickOnEnter(*this, *event)) QPushButton::keyPressEvent(event);
}

QRect PanelButton::captionRect() const { return rect().adjusted(2, 1, -2, -1); }

// The largest font (within a classic small-caption range) in which the whole
// caption fits the button; a slightly narrower font beats a smaller one.
void PanelButton::fitCaptionFont() {
    QFont f = font();
    for (int pixels = kLargestCaptionPixels; pixels >= kSmallestCaptionPixels; --pixels) {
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
    if (looksDisabled_) p.fillRect(rect().adjusted(2, 2, -2, -2), QColor(255, 255, 255, 120));
    p.setFont(captionFont_);
    p.setPen(looksDisabled_ ? QColor(110, 110, 110) : QColor(Qt::black));
    const QRect r = isDown() ? captionRect().translated(1, 1) : captionRect();
    p.drawText(r, kCaptionFlags, text());
    if (hasFocus()) drawFocusRing(p, rect());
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

void ImageButton::keyPressEvent(QKeyEvent* event) {
    if (!clickOnEnter(*this, *event)) QAbstractButton::keyPressEvent(event);
}

void ImageButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (bordered_) {
        qDrawWinPanel(&p, rect(), palette(), true);
        const QRect inner = rect().adjusted(2, 2, -2, -2);
        p.drawPixmap(inner.topLeft() + QPoint((inner.width() - picture_.width()) / 2,
                                              (inner.height() - picture_.height()) / 2),
                     picture_);
    } else {
        p.drawPixmap(0, 0, picture_);
    }
    if (marked_) {
        // Three pixels wide just inside the border, over the picture's edge.
        p.setPen(QPen(QColor(0, 0, 160), 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(rect()).adjusted(3.5, 3.5, -3.5, -3.5));
    }
    if (hasFocus()) drawFocusRing(p, rect());
}

// ------------------------------------------------------------------ ShapeWidget

ShapeWidget::ShapeWidget(ControlKind kind, Rgb fill, QWidget* parent)
    : QWidget(parent), kind_(kind), fill_(toQColor(fill)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(QPen(palette().color(QPalette::WindowText), 1));
    p.setBrush(fill_);
    const QRectF outline = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    switch (kind_) {
        case ControlKind::RoundedRect:
            p.setRenderHint(QPainter::Antialiasing);
            p.drawRoundedRect(outline, kCornerRadius, kCornerRadius);
            break;
        case ControlKind::Circle: {
            // A circle keeps its round form in a non-square place, centred.
            p.setRenderHint(QPainter::Antialiasing);
            const qreal d = std::min(outline.width(), outline.height());
            p.drawEllipse(QRectF(outline.center().x() - d / 2, outline.center().y() - d / 2, d, d));
            break;
        }
        default:
            p.drawRect(rect().adjusted(0, 0, -1, -1));
            break;
    }
}

// ------------------------------------------------------------------ LineWidget

LineWidget::LineWidget(bool rising, QWidget* parent) : QWidget(parent), rising_(rising) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LineWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(QPen(palette().color(QPalette::WindowText), 1));
    if (rising_) {
        p.drawLine(0, height() - 1, width() - 1, 0);
    } else {
        p.drawLine(0, 0, width() - 1, height() - 1);
    }
}

// ------------------------------------------------------------------ ReadoutBox

ReadoutBox::ReadoutBox(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setLineWidth(2);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    QFont f = font();
    f.setPixelSize(11);
    setFont(f);
}

void ReadoutBox::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    // The widest readouts (" 163 : 108 ") must fit the 57-pixel box whole.
    QFont f = font();
    for (int size = 11; size > 6; --size) {
        f.setPixelSize(size);
        if (QFontMetrics(f).horizontalAdvance(text_) <= contentsRect().width()) break;
    }
    setFont(f);
    update();
}

void ReadoutBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    drawFrame(&p);
    const QRect area = contentsRect();
    p.setClipRect(area);
    p.setPen(palette().color(QPalette::Text));
    p.drawText(area.left(),
               area.top() + (area.height() + fontMetrics().ascent() - fontMetrics().descent()) / 2,
               text_);
}

}  // namespace zil::qt
