// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Exportieren…": the page written as an image file, the same bytes that
// zil_convert --to KIND --scale N writes for it, replacing the file atomically
// as a save does. The kind comes from the path's extension in any case. A PDF
// takes no scale: it is encodePdf's page (page_pdf.h), which the programs
// without a printer write; the window prints its PDF instead.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_error.h"
#include "model/grid.h"
#include "model/page_format.h"
#include "model/result.h"

namespace zil {

enum class ExportKind { Png, Svg, Pdf, Bmp, Pbm };

// By the extension, without regard to case: .png .svg .pdf .bmp .pbm.
std::optional<ExportKind> exportKindOf(std::string_view path);

// The file's bytes at scale N for the page of the format in force (a PDF's
// are the same at every scale); nothing for a scale outside
// kMinExportScale..kMaxExportScale and when an encoder fails.
std::optional<std::vector<std::uint8_t>> exportBytes(const CellGrid& grid, PageFormat format,
                                                     ExportKind kind, int scale);

// Why an export wrote nothing.
struct ExportFailure {
    enum class Kind { UnknownKind, ScaleOutOfRange, EncodeFailed, WriteFailed };
    Kind kind = Kind::WriteFailed;
    FileError error;  // why, for WriteFailed
};
using ExportOutcome = Result<void, ExportFailure>;

// Writes the page to path, the kind by its extension. Asks nothing: an
// existing file is replaced. On any failure the file that was there stays as
// it was.
ExportOutcome exportPage(const std::string& path, const CellGrid& grid, PageFormat format,
                         int scale);

}  // namespace zil
