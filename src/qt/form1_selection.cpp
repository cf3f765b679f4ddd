// SPDX-License-Identifier: GPL-3.0-or-later
// Form1's room for the selection: the keys that act on the canvas, the
// clipboard's changes greying "Einfügen", the status line for a paste of
// mere text, and the selection drawn over the canvas and repainted where it
// was and where it is.
#include <QClipboard>
#include <QGuiApplication>

#include "qt/actions.h"
#include "qt/canvas_view.h"
#include "qt/canvas_viewport.h"
#include "qt/form1.h"
#include "qt/logic_texts.h"
#include "qt/selection_overlay.h"

namespace zil::qt {

void Form1::connectSelection() {
    actions_->attachCanvasKeys(viewport_);
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            [this] { actions_->sync(logic_); });
    connect(&platform_, &QtPlatform::status, this,
            [this](TextId text) { status_.show(translatedText(text)); });
    canvas_->setOverlay([this](QPainter& p) {
        paintSelection(p, logic_.selection(), logic_.state().geometry, CanvasView::kBorder,
                       [this](const QRect& r) { return canvas_->viewRect(r); });
    });
}

void Form1::syncSelection() {
    const Selection& selection = logic_.selection();
    const ToView toView = [this](const QRect& r) { return canvas_->viewRect(r); };
    const QRect bounds =
        selectionBounds(selection, logic_.state().geometry, CanvasView::kBorder, toView);
    std::string drawn = selection.stateText();
    if (const std::optional<CellBox> box = selection.boxBeingDragged()) {
        drawn += " dragged " + std::to_string(box->top) + ' ' + std::to_string(box->left) + ' ' +
                 std::to_string(box->bottom) + ' ' + std::to_string(box->right);
    }
    if (drawn == selectionDrawn_ && bounds == selectionBounds_) return;
    canvas_->update(selectionBounds_);
    canvas_->update(bounds);
    selectionDrawn_ = std::move(drawn);
    selectionBounds_ = bounds;
}

}  // namespace zil::qt
