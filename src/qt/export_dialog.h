// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Datei → "Exportieren…" in Qt: the save dialog with PNG, SVG, PDF, BMP and
// PBM and the scale of the pixel kinds, and the PDF file, which is what
// printing to a PDF file gives.

#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "model/grid.h"
#include "model/page_format.h"
#include "model/result.h"
#include "model/texts.h"

class QWidget;

namespace zil::qt {

// Qt's own dialog (the same on every desktop, reachable by tests) with a
// scale field below the file name; the logic asks before replacing. A name
// typed without an extension takes the chosen entry's. On return scale holds
// the chosen one; nothing on cancel.
std::optional<std::string> askExportFile(QWidget* parent, std::string_view proposedName,
                                         int& scale);

// Prints the page into a PDF file as printing to a file does (put in place
// as a save is); the print's reason when it failed (the old file then stays).
Result<void> writePdfFile(const std::string& path, const CellGrid& grid, PageFormat format,
                          const QString& caption);

}  // namespace zil::qt
