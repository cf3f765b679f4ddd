// SPDX-License-Identifier: GPL-3.0-or-later
// The line-record kinds (one 128-cell line per record) and the scaled kind.

#include <gtest/gtest.h>

#include "files/line_records.h"
#include "files_test_util.h"

namespace zil {
namespace {

using test::Bytes;
using test::paint;

constexpr Cell kEarlier = penMarker;  // what the grid held before the load

Bytes headerBytes(std::uint8_t rowBytes, std::uint8_t rowCount, char format) {
    Bytes h(16, ' ');
    h[0] = rowBytes;
    h[1] = rowCount;
    h[2] = static_cast<std::uint8_t>(format);
    h[3] = 'x';
    return h;
}

Bytes withRecords(Bytes file, int count, std::uint8_t fill) {
    file.resize(file.size() + 16 * static_cast<std::size_t>(count), fill);
    return file;
}

struct Loaded {
    ReadOutcome outcome;
    CellGrid grid;
};

template <typename Reader>
Loaded load(const Bytes& bytes, Reader reader) {
    test::ScratchDir dir;
    const std::string path = dir.file("bild.mok");
    test::writeFile(path, bytes);
    RecordFile file;
    test::openAndReadHeader(file, path);
    Loaded loaded;
    loaded.grid.fill(kEarlier);
    loaded.outcome = reader(file, loaded.grid);
    return loaded;
}

CellGrid earlier() {
    CellGrid grid;
    grid.fill(kEarlier);
    return grid;
}

TEST(LineRecords, PlacementAndTheExtraLine) {
    // Three lines: line k has its cell k black, line 1 also its cell 128. The
    // file length is a multiple of 16, so the read after it adds a white line 4.
    Bytes file = headerBytes(0, 0, 'H');
    for (int k = 1; k <= 3; ++k) {
        Bytes line(16, 0);
        line[0] = static_cast<std::uint8_t>(0x80 >> (k - 1));
        if (k == 1) line[15] = 0x01;
        file.insert(file.end(), line.begin(), line.end());
    }
    const struct {
        const char* name;
        bool portrait;
        std::vector<std::pair<int, int>> black;
    } cases[] = {
        {"portrait: line k is row k, cell i column i", true, {{1, 1}, {2, 2}, {3, 3}, {1, 128}}},
        {"landscape: line k is column k, cell i row 129 - i",
         false,
         {{128, 1}, {127, 2}, {126, 3}, {1, 1}}},
    };
    for (const auto& c : cases) {
        const Loaded got = load(file, [&](RecordFile& f, CellGrid& g) {
            return readLineRecords(f, c.portrait ? PageFormat::Portrait : PageFormat::Landscape, g);
        });
        EXPECT_EQ(got.outcome, ReadOutcome::Completed) << c.name;
        CellGrid expected = earlier();
        if (c.portrait) {
            paint(expected, 1, 4, 1, 128, penWhite);
        } else {
            paint(expected, 1, 128, 1, 4, penWhite);
        }
        for (const auto& [r, col] : c.black) expected(r, col) = penBlack;
        EXPECT_TRUE(got.grid == expected) << c.name;
    }
}

TEST(LineRecords, ShortLastRecordIsZeroFilled) {
    Bytes file = withRecords(headerBytes(0, 0, 'H'), 1, 0x00);
    file.insert(file.end(), {0xFF, 0xFF, 0xFF, 0xFF});
    const Loaded got = load(file, [](RecordFile& f, CellGrid& g) {
        return readLineRecords(f, PageFormat::Portrait, g);
    });
    EXPECT_EQ(got.outcome, ReadOutcome::Completed);
    CellGrid expected = earlier();
    paint(expected, 1, 2, 1, 128, penWhite);
    paint(expected, 2, 2, 1, 32, penBlack);
    EXPECT_TRUE(got.grid == expected);
}

TEST(LineRecords, LongFilesLoadCompletely) {
    // 162 lines leave row 163 to the extra line; 163 lines and more fill the
    // grid and the lines past it are skipped instead of ending the load.
    const struct {
        int lines;
        bool portrait;
        int lastBlack;  // last row (portrait) or column (landscape) painted black
        int white;      // the extra line's row or column, 0 if it falls outside
    } cases[] = {
        {162, true, 162, 163}, {163, true, 163, 0},    {500, true, 163, 0},
        {163, false, 163, 0},  {162, false, 162, 163},
    };
    for (const auto& c : cases) {
        const Bytes file = withRecords(headerBytes(0, 0, c.portrait ? 'H' : 'Q'), c.lines, 0xFF);
        const Loaded got = load(file, [&](RecordFile& f, CellGrid& g) {
            return readLineRecords(f, c.portrait ? PageFormat::Portrait : PageFormat::Landscape, g);
        });
        EXPECT_EQ(got.outcome, ReadOutcome::Completed) << c.lines;
        CellGrid expected = earlier();
        if (c.portrait) {
            paint(expected, 1, c.lastBlack, 1, 128, penBlack);
            if (c.white) paint(expected, c.white, c.white, 1, 128, penWhite);
        } else {
            paint(expected, 1, 128, 1, c.lastBlack, penBlack);
            if (c.white) paint(expected, 1, 128, c.white, c.white, penWhite);
        }
        EXPECT_TRUE(got.grid == expected) << c.lines << (c.portrait ? " portrait" : " landscape");
    }
}

Loaded loadScaled(const Bytes& file, bool portrait) {
    return load(file, [&](RecordFile& f, CellGrid& g) {
        return readScaledRecords(f, (portrait ? PageFormat::Portrait : PageFormat::Landscape),
                                 file.size() >= 1 ? file[0] : 0, file.size() >= 2 ? file[1] : 0, g);
    });
}

TEST(ScaledRecords, FactorFourPlacesCellsApart) {
    // rowBits 32, rowCount 20: s = min(4, 5.4) = 4. Stored row 1 has cells 1
    // and 32 black, row 2 cell 5. The 8 data bytes sit in a short record, so
    // its zero-filled rest adds stored rows 3 and 4 in white.
    Bytes file = headerBytes(4, 20, 'H');
    for (const std::uint8_t b : Bytes{0x80, 0, 0, 0x01, 0x08, 0, 0, 0}) file.push_back(b);
    for (const bool portrait : {true, false}) {
        const Loaded got = loadScaled(file, portrait);
        EXPECT_EQ(got.outcome, ReadOutcome::Completed);
        CellGrid expected = earlier();
        // portrait: (4j, 4i); landscape: (4 (33 - i), 4j)
        const auto place = [&](int j, int i) {
            return portrait ? std::pair{4 * j, 4 * i} : std::pair{4 * (33 - i), 4 * j};
        };
        for (int j = 1; j <= 4; ++j) {
            for (int i = 1; i <= 32; ++i) {
                const auto [r, c] = place(j, i);
                expected(r, c) = penWhite;
            }
        }
        for (const auto& [j, i] : {std::pair{1, 1}, {1, 32}, {2, 5}}) {
            const auto [r, c] = place(j, i);
            expected(r, c) = penBlack;
        }
        EXPECT_TRUE(got.grid == expected) << (portrait ? "portrait" : "landscape");
    }
}

TEST(ScaledRecords, FactorHalfLetsTheLaterCellWin) {
    // rowBits 128, rowCount 216: s = 0.5. Stored rows 1 and 2 both land in
    // row 1, cells 2k-1 and 2k in column k; the later of each pair wins.
    Bytes file = withRecords(headerBytes(16, 216, 'H'), 1, 0xFF);  // stored row 1: all black
    Bytes row2(16, 0);
    row2[0] = 0x60;  // cells 2 and 3: column 1 black, column 2 white
    file.insert(file.end(), row2.begin(), row2.end());
    const Loaded got = loadScaled(file, true);
    EXPECT_EQ(got.outcome, ReadOutcome::Completed);
    CellGrid expected = earlier();
    paint(expected, 1, 2, 1, 64, penWhite);  // stored row 3 (the short read) is row 2
    expected(1, 1) = penBlack;
    EXPECT_TRUE(got.grid == expected);
}

TEST(ScaledRecords, FactorBelowHalfReachesColumnZero) {
    // rowBits 128, rowCount 255: s = 108 / 255. Stored row 1 goes to row 0,
    // its first cell to column 0; cell 128 to column floor(54.7) = 54.
    const Loaded got = loadScaled(withRecords(headerBytes(16, 255, 'H'), 1, 0xFF), true);
    EXPECT_EQ(got.outcome, ReadOutcome::Completed);
    CellGrid expected = earlier();
    paint(expected, 0, 0, 0, 54, penBlack);
    paint(expected, 1, 1, 0, 54, penWhite);  // stored row 2, from the short read
    EXPECT_TRUE(got.grid == expected);
}

TEST(ScaledRecords, TargetsPastTheGridAreSkipped) {
    // rowBits 8, rowCount 1: s = 16. Stored row j goes to row 16 j; rows 11 to
    // 16 of the stream would fall in rows 176 to 256 and are skipped.
    const Loaded got = loadScaled(withRecords(headerBytes(1, 1, 'H'), 1, 0xFF), true);
    EXPECT_EQ(got.outcome, ReadOutcome::Completed);
    CellGrid expected = earlier();
    for (int j = 1; j <= 10; ++j) {
        for (int i = 1; i <= 8; ++i) expected(16 * j, 16 * i) = penBlack;
    }
    EXPECT_TRUE(got.grid == expected);
}

TEST(ScaledRecords, ZeroRowBytesOrRowCountWritesNothing) {
    for (const auto& [rowBytes, rowCount] : {std::pair{0, 5}, {5, 0}, {0, 0}}) {
        const Bytes file = withRecords(headerBytes(static_cast<std::uint8_t>(rowBytes),
                                                   static_cast<std::uint8_t>(rowCount), 'H'),
                                       2, 0xFF);
        const Loaded got = loadScaled(file, true);
        EXPECT_EQ(got.outcome, ReadOutcome::InvalidHeader);
        EXPECT_TRUE(got.grid == earlier());
    }
}

}  // namespace
}  // namespace zil
