// SPDX-License-Identifier: GPL-3.0-or-later
// The window's export: the kind by the extension, the bytes of the page
// writers, written whole or not at all. (That these are zil_convert's bytes is
// checked against the converter itself in tests/convert.)
#include "export/page_export.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "export/page_image.h"
#include "export/page_pdf.h"

namespace zil {
namespace {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

// Makes a unique temporary folder, hands out paths inside it, and removes it with everything in it
// when destroyed. Copying is deleted so that only one object removes the folder.
class ScratchFolder {
  public:
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "zil-export-XXXXXX").string();
        // mkdtemp replaces the Xs in the buffer itself, so on success `pattern` holds the created
        // folder's name. On failure the path stays empty.
        path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~ScratchFolder() {
        std::error_code ignored;
        // The error_code overload keeps the destructor from throwing.
        fs::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

Bytes fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file as bytes; a file that cannot be opened gives an empty vector.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::string& path, const Bytes& bytes) {
    // Creates or truncates the file before writing.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

CellGrid somePicture(unsigned seed) {
    std::mt19937 rng(seed);
    // penBlack is listed twice, so about two cells in five come out black.
    const Cell values[] = {penUnset, penBlack, penBlack, penMarker, penWhite};
    std::uniform_int_distribution<std::size_t> pick(0, std::size(values) - 1);
    CellGrid grid{};
    for (auto& cell : grid.cells) cell = values[pick(rng)];
    return grid;
}

TEST(ExportKind, ComesFromTheExtensionInAnyCase) {
    struct Case {
        const char* path;
        std::optional<ExportKind> kind;
    };
    // Only the last extension counts, and case is ignored. A name that is only an extension
    // (".png", "dir/.png") gives no kind, and neither does an extension on a folder in the path.
    for (const Case& c : {Case{"bild.png", ExportKind::Png}, Case{"/a/b/BILD.PNG", ExportKind::Png},
                          Case{"x.Svg", ExportKind::Svg}, Case{"x.pdf", ExportKind::Pdf},
                          Case{"x.bMp", ExportKind::Bmp}, Case{"x.PBM", ExportKind::Pbm},
                          Case{"x.tar.png", ExportKind::Png}, Case{"x.jpg", std::nullopt},
                          Case{"x.zil", std::nullopt}, Case{"x.png.txt", std::nullopt},
                          Case{"png", std::nullopt}, Case{".png", std::nullopt},
                          Case{"dir/.png", std::nullopt}, Case{"dir.png/bild", std::nullopt},
                          Case{"x.pngx", std::nullopt}, Case{"", std::nullopt}}) {
        EXPECT_EQ(exportKindOf(c.path), c.kind) << c.path;
    }
}

TEST(ExportBytes, AreThePageWritersBytes) {
    for (const PageFormat format : {PageFormat::Portrait, PageFormat::Landscape}) {
        // Each format uses its own seed, so the two pictures differ.
        const CellGrid grid = somePicture(format == PageFormat::Portrait ? 3 : 4);
        const PageCells page = pageCells(grid, format);
        for (const int scale : {1, 3, 16}) {
            const BitImage image = renderPage(page, scale);
            // The SVG comes back as a string and is turned into bytes for the comparison.
            const std::string svg = encodeSvg(page, scale);
            EXPECT_EQ(exportBytes(grid, format, ExportKind::Pbm, scale), encodePbm(image));
            EXPECT_EQ(exportBytes(grid, format, ExportKind::Bmp, scale), encodeBmp(image));
            EXPECT_EQ(exportBytes(grid, format, ExportKind::Png, scale), encodePng(image));
            EXPECT_EQ(exportBytes(grid, format, ExportKind::Svg, scale),
                      Bytes(svg.begin(), svg.end()));
        }
    }
}

// A PDF takes no scale: the same page at each, and the same bytes at each
// run (no date in the file).
TEST(ExportBytes, PdfIsThePdfPageAtEveryScale) {
    for (const PageFormat format : {PageFormat::Portrait, PageFormat::Landscape}) {
        const CellGrid grid = somePicture(format == PageFormat::Portrait ? 11 : 12);
        // The PDF is encoded once, with no scale, and must equal the export at every scale.
        const auto pdf = encodePdf(pageCells(grid, format));
        ASSERT_TRUE(pdf);
        for (const int scale : {1, 7, 16}) {
            EXPECT_EQ(exportBytes(grid, format, ExportKind::Pdf, scale), pdf) << scale;
        }
    }
}

TEST(ExportBytes, NoneForAScaleOutsideTheRange) {
    const CellGrid grid = somePicture(5);
    // Scales 1 and 16 are accepted above. These values are refused even for the PDF, which
    // otherwise ignores the scale.
    for (const int scale : {0, -1, 17}) {
        EXPECT_FALSE(exportBytes(grid, PageFormat::Portrait, ExportKind::Png, scale)) << scale;
        EXPECT_FALSE(exportBytes(grid, PageFormat::Portrait, ExportKind::Pdf, scale)) << scale;
    }
}

// How an export failed; nothing when it wrote.
std::optional<ExportFailure::Kind> failureOf(const ExportOutcome& outcome) {
    // A true outcome means the file was written.
    if (outcome) return std::nullopt;
    return outcome.error().kind;
}

TEST(ExportPage, WritesEachKindAndReplacesAnOldFile) {
    ScratchFolder folder;
    const CellGrid grid = somePicture(6);
    for (const char* name : {"bild.png", "bild.SVG", "bild.bmp", "bild.Pbm", "bild.pdf"}) {
        const std::string path = folder / name;
        // A ten-byte file already exists at the path, to show the export replaces it.
        writeBytes(path, Bytes(10, 'x'));
        const ExportOutcome outcome = exportPage(path, grid, PageFormat::Landscape, 2);
        ASSERT_TRUE(outcome) << name;
        // The expected bytes use the kind read from the name, so "bild.SVG" is compared as an SVG.
        EXPECT_EQ(fileBytes(path), exportBytes(grid, PageFormat::Landscape, *exportKindOf(name), 2))
            << name;
    }
}

TEST(ExportPage, RefusalsWriteNothing) {
    ScratchFolder folder;
    const CellGrid grid = somePicture(7);
    using Kind = ExportFailure::Kind;
    struct Case {
        const char* name;
        int scale;
        Kind kind;
    };
    for (const Case& c :
         {Case{"bild.jpg", 2, Kind::UnknownKind}, Case{"bild", 2, Kind::UnknownKind},
          Case{"bild.png", 0, Kind::ScaleOutOfRange}, Case{"bild.svg", 17, Kind::ScaleOutOfRange},
          Case{"bild.pdf", 0, Kind::ScaleOutOfRange}}) {
        const std::string path = folder / c.name;
        EXPECT_EQ(failureOf(exportPage(path, grid, PageFormat::Portrait, c.scale)), c.kind)
            << c.name;
        // A refused export must not create the file.
        EXPECT_FALSE(fs::exists(path)) << c.name;
        // An existing file stays as it was.
        writeBytes(path, Bytes{'a', 'l', 't'});
        EXPECT_EQ(failureOf(exportPage(path, grid, PageFormat::Portrait, c.scale)), c.kind)
            << c.name;
        EXPECT_EQ(fileBytes(path), (Bytes{'a', 'l', 't'})) << c.name;
    }
}

TEST(ExportPage, AFailedWriteIsReportedAndKeepsTheOldFile) {
    ScratchFolder folder;
    const CellGrid grid = somePicture(8);
    // No such folder.
    const ExportOutcome missing =
        exportPage(folder / "fehlt/bild.png", grid, PageFormat::Portrait, 1);
    ASSERT_EQ(failureOf(missing), ExportFailure::Kind::WriteFailed);
    EXPECT_EQ(missing.error().error.kind, FileError::Kind::System);
    EXPECT_EQ(missing.error().error.number, ENOENT);
    // A folder by the name.
    fs::create_directory(folder / "ordner.png");
    // A folder already occupies the name, so the write fails and the folder is left in place.
    EXPECT_EQ(failureOf(exportPage(folder / "ordner.png", grid, PageFormat::Portrait, 1)),
              ExportFailure::Kind::WriteFailed);
    EXPECT_TRUE(fs::is_directory(folder / "ordner.png"));
}

}  // namespace
}  // namespace zil
