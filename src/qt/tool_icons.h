// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pictures of the drawing tools on the tool bar and in the menu
// "Werkzeuge", drawn here in code: black strokes on a transparent ground.

#include <QIcon>

#include "window/main_window.h"

class QPainter;

namespace zil::qt {

// The tool's picture in the square (0, 0, side, side) of any painter.
void paintToolPicture(QPainter& painter, qreal side, Tool tool);
// The same as an icon, drawn at 16, 24 and 32 pixels.
QIcon toolIcon(Tool tool);

}  // namespace zil::qt
