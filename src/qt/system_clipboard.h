// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A block of cells on the system clipboard. Copy offers two forms: the
// program's own (exact, for another window of the program) and a one-bit
// PNG at the true cell aspect for other programs. Paste takes the own form
// when it is there, else any image Qt can read, fitted by the import's rule
// to the page format in force; plain text gives no block.

#include <QMimeData>
#include <memory>
#include <optional>

#include "model/cell_block.h"
#include "model/page_format.h"

namespace zil::qt {

// The two forms of block, cells of the given page format.
std::unique_ptr<QMimeData> mimeDataForCells(const CellBlock& block, PageFormat format);

// What a paste finds on the clipboard.
struct ClipboardOffer {
    std::optional<CellBlock> block;
    // Nothing usable, but text was there (a paste says why it did nothing).
    bool textOnly = false;
};
ClipboardOffer cellsFromMimeData(const QMimeData* data, PageFormat format);

// Whether a paste has anything to look at: cells, an image or text.
bool offersAnything(const QMimeData* data);

}  // namespace zil::qt
