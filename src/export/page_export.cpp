// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/page_export.h"

#include <array>
#include <utility>

#include "export/page_image.h"
#include "export/page_pdf.h"
#include "files/atomic_write.h"
#include "model/text_encoding.h"

namespace zil {

// Only the last path component is searched, so a dot in a folder name does not count. The
// comparison ignores case. For example, "Scan.PNG" gives Png, "a.tar.png" gives ".png", and
// "dir.d/file" gives nothing.
std::optional<ExportKind> exportKindOf(std::string_view path) {
    static constexpr std::array<std::pair<std::string_view, ExportKind>, 5> kinds{{
        {".png", ExportKind::Png},
        {".svg", ExportKind::Svg},
        {".pdf", ExportKind::Pdf},
        {".bmp", ExportKind::Bmp},
        {".pbm", ExportKind::Pbm},
    }};
    const std::size_t slash = path.find_last_of('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    // A bare ".png" is a hidden file's name, not an extension.
    if (dot == std::string_view::npos || dot == 0) return std::nullopt;
    const std::string extension = asciiLower(name.substr(dot));
    for (const auto& [known, kind] : kinds) {
        if (extension == known) return kind;
    }
    return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> exportBytes(const CellGrid& grid, PageFormat format,
                                                     ExportKind kind, int scale) {
    // Checked here too because exportBytes can be called without exportPage. PDF output ignores
    // the scale.
    if (scale < kMinExportScale || scale > kMaxExportScale) return std::nullopt;
    const PageCells page = pageCells(grid, format);
    switch (kind) {
        case ExportKind::Png:
            return encodePng(renderPage(page, scale));
        case ExportKind::Bmp:
            return encodeBmp(renderPage(page, scale));
        case ExportKind::Pbm:
            return encodePbm(renderPage(page, scale));
        case ExportKind::Svg: {
            const std::string svg = encodeSvg(page, scale);
            // SVG is built as text, and its characters are copied into the byte vector unchanged.
            return std::vector<std::uint8_t>(svg.begin(), svg.end());
        }
        case ExportKind::Pdf:
            return encodePdf(page);
    }
    // Reached only for a value outside the enumeration.
    return std::nullopt;
}

// The checks run in order: kind, scale, encoding, then writing. A failure before the write leaves
// nothing written at path. Failures that are not file errors carry a default FileError.
ExportOutcome exportPage(const std::string& path, const CellGrid& grid, PageFormat format,
                         int scale) {
    using Kind = ExportFailure::Kind;
    const auto failed = [](Kind why, FileError error = {}) {
        return Unexpected(ExportFailure{why, error});
    };
    const std::optional<ExportKind> kind = exportKindOf(path);
    if (!kind) return failed(Kind::UnknownKind);
    if (scale < kMinExportScale || scale > kMaxExportScale) return failed(Kind::ScaleOutOfRange);
    const auto bytes = exportBytes(grid, format, *kind, scale);
    if (!bytes) return failed(Kind::EncodeFailed);
    const WriteResult written = writeFileAtomically(path, *bytes);
    // Only a failed write carries the file error, so the caller can tell why the write failed.
    if (!written) return failed(Kind::WriteFailed, written.error());
    return {};
}

}  // namespace zil
