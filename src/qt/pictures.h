// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every picture the window shows, drawn here in code: the image buttons, the
// window icon and the icon pointer.

#include <QCursor>
#include <QIcon>
#include <QPixmap>

#include "window/control_table.h"
#include "window/mouse.h"

class QPainter;

namespace zil::qt {

// The picture of an image control, drawn at `scale` times its own size; a
// null pixmap for the other controls.
QPixmap controlPicture(Control control, qreal scale = 1.0);

// 32 x 32: a small black line drawing on white.
QIcon drawnWindowIcon();

// The same drawing into the square (0, 0, side, side) of any painter: the
// window's icon, the installed icons and their SVG all come from here.
void paintWindowIcon(QPainter& painter, qreal side);
// The icon of a picture file: a sheet with a folded corner holding a few
// cells, black and white, and from 32 pixels on the kind's extension.
void paintDocumentIcon(QPainter& painter, qreal side, const QString& kind);

// The pointer for a shape number of the logic (0 default, 4 icon, 10 up arrow,
// 12 no-drop).
QCursor pointerCursor(Pointer shape);

}  // namespace zil::qt
