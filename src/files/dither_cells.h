// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The import's dithering: Floyd-Steinberg over the cells of the image's
// area, decided a band of rows at once (see dither_cells.cpp). Variants for
// each vector width the CPU may offer give the same cells.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/grid.h"

namespace zil {

class DitherInks;

namespace dither_cells {

struct Variant {
    const char* name;
    int lanes;  // the rows of a band
    void (*run)(DitherInks& inks, CellGrid& grid);
};

// Every variant this CPU runs, the fastest first; the last is the portable one.
std::vector<Variant> available();
// The fastest, asked of the CPU once.
const Variant& best();

}  // namespace dither_cells

// The inks (0 .. 4080) of the cells of rows 1 .. areaRows and columns 1 ..
// areaColumns, kept in the order a variant's bands read them.
class DitherInks {
  public:
    DitherInks(int areaRows, int areaColumns,
               const dither_cells::Variant& variant = dither_cells::best());

    // Where one row's inks go.
    class Row {
      public:
        void set(int column, int ink) {
            at_[static_cast<std::size_t>(column) << laneBits_] = static_cast<std::int16_t>(ink);
        }

      private:
        friend class DitherInks;
        Row(std::int16_t* at, std::size_t laneBits) : at_(at), laneBits_(laneBits) {}
        std::int16_t* at_;  // column 0's place
        std::size_t laneBits_;
    };
    Row row(int r) {
        const auto k = static_cast<std::size_t>(r - 1);
        const std::size_t band = k >> laneBits_, lane = k & (lanes_ - 1);
        return {skewed_.data() + band * bandSize_ + ((2 * lane) << laneBits_) + lane, laneBits_};
    }
    void set(int r, int column, int ink) { row(r).set(column, ink); }

    int areaRows() const { return areaRows_; }
    int areaColumns() const { return areaColumns_; }
    const dither_cells::Variant& variant() const { return variant_; }
    // Band b (rows b lanes + 1 on): lane j of step t at t lanes + j holds
    // the ink of column t - 2j of its row, 0 where there is none.
    std::int16_t* band(int b) { return skewed_.data() + static_cast<std::size_t>(b) * bandSize_; }

  private:
    int areaRows_, areaColumns_;
    dither_cells::Variant variant_;
    std::size_t lanes_, laneBits_;  // lanes_ = 2^laneBits_
    std::size_t bandSize_;
    std::vector<std::int16_t> skewed_;
};

// Floyd-Steinberg over the cells: in rows top to bottom, each left to
// right, a cell is black when its ink plus the error passed to it reaches
// 2040, and passes its remaining error on by 7, 3, 5 and 1 sixteenths (each
// truncated toward zero) to the right, below left, below and below right,
// within the area only. Sets those cells of grid to black or white; the
// inks are used up (the bands' first rows take the errors passed down).
void ditherCells(DitherInks& inks, CellGrid& grid);

}  // namespace zil
