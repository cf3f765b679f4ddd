// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The whole state the main window holds for the run.

#include <optional>
#include <string>

#include "model/fixed_text.h"
#include "model/grid.h"
#include "model/page_format.h"

namespace zil {

struct HeaderRecord {
    FixedText<16> headerText;  // copy of the current file's 16-byte header
    PageFormat pageFormat = PageFormat::Portrait;
    std::optional<FixedText<13>> nameTag;  // unset until a save-as or a load
};

struct PictureState {
    CellGrid cellGrid{};
    ByteGrid backupGrid{};
    HeaderRecord header{};
    PageGeometry geometry = kPortraitGeometry;
    std::string fileName;  // UTF-8 path
    bool isModified = false;
    int rowBytes = 0;
    int rowCount = 0;

    bool isPortrait() const { return header.pageFormat == PageFormat::Portrait; }
};

}  // namespace zil
