// SPDX-License-Identifier: GPL-3.0-or-later
// An exported portrait page imported again gives the picture back: the page
// is 4 x 6 pixels a cell at scale N, which the import's fit maps back onto
// exactly one cell each. (A landscape page, 648 x 652 pixels at scale 1, is
// not wider than 1.1 times its height, so the import takes it as portrait.)
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "export/page_image.h"
#include "files/picture_load.h"
#include "ops/shift.h"

namespace zil {
namespace {

// Random black cells within the page, trimmed to the top-left corner as an
// import leaves every picture.
CellGrid trimmedPicture(unsigned seed, bool portrait) {
    std::mt19937 rng(seed);
    std::bernoulli_distribution black(0.3);
    const PageGeometry& g = geometryOf((portrait ? PageFormat::Portrait : PageFormat::Landscape));
    CellGrid grid;
    grid.fill(penWhite);
    for (int r = 1; r <= g.rowLimit; ++r) {
        for (int c = 1; c <= g.columnLimit; ++c) {
            if (black(rng)) grid(r, c) = penBlack;
        }
    }
    trimToOrigin(grid);
    return grid;
}

TEST(RoundTrip, ExportedPagesImportToTheSameCells) {
    const std::string dir = std::filesystem::temp_directory_path().string();
    const std::string path = dir + "/zil_round_trip_" + std::to_string(::getpid()) + ".bmp";
    const std::string pngPath = dir + "/zil_round_trip_" + std::to_string(::getpid()) + ".png";
    for (const bool portrait : {true}) {
        for (const int scale : {1, 2, 3}) {
            const CellGrid picture =
                trimmedPicture(static_cast<unsigned>(scale) * 2 + portrait, portrait);
            const BitImage image = renderPage(
                pageCells(picture, (portrait ? PageFormat::Portrait : PageFormat::Landscape)),
                scale);
            const std::vector<std::uint8_t> bmp = encodeBmp(image);
            const std::vector<std::uint8_t> png =
                encodePng(image).value_or(std::vector<std::uint8_t>{});
            for (const auto& [file, bytes] : {std::pair{path, bmp}, {pngPath, png}}) {
                std::ofstream(file, std::ios::binary)
                    .write(reinterpret_cast<const char*>(bytes.data()),
                           static_cast<std::streamsize>(bytes.size()));
                const LoadOutcome outcome = readPicture(file);
                const auto* got = std::get_if<PictureLoaded>(&outcome);
                ASSERT_NE(got, nullptr) << file;
                EXPECT_FALSE(got->cutShort) << file;
                EXPECT_EQ(got->format, (portrait ? PageFormat::Portrait : PageFormat::Landscape));
                EXPECT_TRUE(got->grid == picture)
                    << file << (portrait ? " portrait" : " landscape") << " scale " << scale;
            }
        }
    }
    std::remove(path.c_str());
    std::remove(pngPath.c_str());
}

}  // namespace
}  // namespace zil
