// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The line-record kinds (mok, vup, tib: one 128-cell line per record) and the
// scaled kind (qel: a packed bit stream placed with the factor s).
// Both read from record 2 through the record of the short read; cells that
// would fall outside rows/columns 0..163 are skipped and reading goes on, so a
// file of 163 lines and more loads whole. The grid is not cleared first.
// Renaming fileName to end in "zil" is the load command's step.

#include "files/packed_format.h"
#include "files/record_file.h"
#include "model/grid.h"
#include "model/page_format.h"

namespace zil {

ReadOutcome readLineRecords(RecordFile& file, PageFormat format, CellGrid& grid);

// InvalidHeader when rowBytes or rowCount is 0 (nothing written then).
ReadOutcome readScaledRecords(RecordFile& file, PageFormat format, int rowBytes, int rowCount,
                              CellGrid& grid);

}  // namespace zil
