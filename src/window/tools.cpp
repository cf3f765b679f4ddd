// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing tools beside the pen, the turn by 90 degrees and the export. A
// shape is dragged from a left press to the left release and stored then, as
// one undo step; until then the view only previews it. A fill acts on the
// press.

#include "canvas/pen.h"
#include "export/page_export.h"
#include "export/page_image.h"
#include "files/atomic_write.h"
#include "files/save_naming.h"
#include "ops/fill.h"
#include "ops/rotate.h"
#include "ops/shapes.h"
#include "window/main_window.h"

namespace zil {

std::optional<ShapePreview> MainWindow::shapePreview() const {
    if (!shape_) return std::nullopt;
    return ShapePreview{shapeCells(shape_->kind, shape_->first, shape_->last), shape_->pen};
}

// ---------------------------------------------------------------- press, move, release

void MainWindow::toolPress(MouseButtons button, double x, double y) {
    // A press of any button drops the shape being dragged; a left one may
    // start the next.
    shape_.reset();
    if (button != MouseButtons::Left) return;
    const PointerCell p = cellUnderPointer(x, y, state_.geometry);
    if (!zil::onPage(p.row, p.column, state_.geometry)) return;
    // A floating block is put down before the tool draws.
    finishSelection();
    const CellPoint cell{static_cast<int>(p.row), static_cast<int>(p.column)};
    const Cell pen = penCode(canvas_.mode());
    if (tool_ == Tool::Fill) {
        fillAt(cell, pen);
        return;
    }
    if (const auto kind = shapeOf(tool_)) shape_ = ShapeDrag{*kind, cell, cell, pen};
}

// The readout and the pointer follow as for the pen (mouseMove).
void MainWindow::toolMove(MouseButtons buttons, double x, double y) {
    if (buttons != MouseButtons::Left) {
        shape_.reset();
        return;
    }
    if (!shape_) return;
    const PointerCell p = cellUnderPointer(x, y, state_.geometry);
    shape_->last = clampedOntoPage(p.row, p.column, state_.geometry);
}

void MainWindow::toolRelease(MouseButtons button, double x, double y) {
    if (!shape_) return;
    const ShapeDrag shape = *shape_;
    shape_.reset();
    if (button != MouseButtons::Left) return;
    const PointerCell p = cellUnderPointer(x, y, state_.geometry);
    const CellPoint last = clampedOntoPage(p.row, p.column, state_.geometry);
    const PictureSnapshot before = snapshot();
    drawShape(state_.cellGrid, shape.kind, shape.first, last, shape.pen);
    recordIfChanged(before, StepKind::Shape);
    // Redrawn like a pen's press, whether or not a cell changed.
    Zeichnen();
}

void MainWindow::fillAt(CellPoint seed, Cell pen) {
    const PictureSnapshot before = snapshot();
    if (!fillRegion(state_.cellGrid, seed, pen, state_.geometry)) return;
    recordIfChanged(before, StepKind::Fill);
    Zeichnen();
}

// ---------------------------------------------------------------- the turn

void MainWindow::rotateRight() { turn(Turn::Right); }

void MainWindow::rotateLeft() { turn(Turn::Left); }

// Paper turned by 90 degrees lies in the other format: the switch is the
// format handler's, without a step of its own, so that one undo takes back
// both.
void MainWindow::turn(Turn direction) {
    const PictureSnapshot before = snapshot();
    turnDroppedCells_ = turnPage(state_.cellGrid, state_.geometry, direction).droppedBlack;
    setPageFormat(state_.isPortrait() ? PageFormat::Landscape : PageFormat::Portrait);
    recordIfChanged(before, StepKind::Rotate);
    Zeichnen();
    if (turnDroppedCells_) platform_.cellsDroppedOffPage();
}

// ---------------------------------------------------------------- export

bool MainWindow::exportPicture(int scale, const std::string& path) {
    if (ended_) return false;
    // As the window's Exportieren: a floating block is put down first, so
    // that the file shows the picture as it lies.
    endGestures();
    finishSelection();
    return writeExport(scale, path);
}

void MainWindow::Export_Click() {
    std::string proposed = proposedExportName();
    for (;;) {
        const auto path = platform_.exportDialog(proposed, exportScale_);
        if (!path) return;
        proposed = *path;
        if (regularFileExists(*path) &&
            platform_.askYesNo(TextId::QuestionTitle, TextId::AskOverwrite,
                               QuestionStyle::Overwrite) != Answer::Yes) {
            continue;
        }
        if (writeExport(exportScale_, *path)) exportName_ = *path;
        return;
    }
}

// The last export's file, else the picture's name as a PNG.
std::string MainWindow::proposedExportName() const {
    if (!exportName_.empty()) return exportName_;
    return withExtension(state_.fileName, ".png");
}

namespace {

// An export's outcome with the reason a message gives.
Result<void> exportResult(const ExportOutcome& outcome) {
    if (outcome) return {};
    switch (outcome.error().kind) {
        case ExportFailure::Kind::WriteFailed:
            return Unexpected(reasonOf(outcome.error().error));
        case ExportFailure::Kind::UnknownKind:
        case ExportFailure::Kind::ScaleOutOfRange:
        case ExportFailure::Kind::EncodeFailed:
            break;
    }
    return Unexpected(Reason{TextId::ExportNotEncoded, 0});
}

}  // namespace

bool MainWindow::writeExport(int scale, const std::string& path) {
    const auto refuse = [&](TextId text, std::optional<Reason> reason) {
        platform_.showMessage({TextId::ExportTitle, text, path, reason});
        return false;
    };
    const std::optional<ExportKind> kind = exportKindOf(path);
    if (!kind) return refuse(TextId::ExportUnknownKind, std::nullopt);
    // A PDF takes no scale, but a scale outside the range is refused for
    // every kind alike.
    if (scale < kMinExportScale || scale > kMaxExportScale) {
        return refuse(TextId::ExportBadScale, std::nullopt);
    }
    const CellGrid& grid = state_.cellGrid;
    const PageFormat format = state_.header.pageFormat;
    const auto ownExport = [&] { return exportResult(exportPage(path, grid, format, scale)); };
    // The platform chooses how a PDF is made: by default the export level's
    // own, or printed to the file by a window.
    const Result<void> written =
        *kind == ExportKind::Pdf ? platform_.writePdf(path, grid, format, ownExport) : ownExport();
    return written ? true : refuse(TextId::ExportFailed, written.error());
}

}  // namespace zil
