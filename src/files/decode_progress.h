// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a decoder tells besides its pixels: how many of the image's rows the
// file supplied (a file cut inside its pixel data supplies fewer than the
// header promised), passed on to whoever watches the load, and whether the
// load was cancelled, which a decoder asks once a row at least.

#include <algorithm>
#include <cstdint>

#include "model/progress.h"

namespace zil {

class DecodeProgress {
  public:
    explicit DecodeProgress(Progress& watcher = unwatched()) : watcher_(watcher) {}

    // The image's height, before its first row.
    void start(std::int64_t height) {
        height_ = height;
        watcher_.advanced(0, height);
    }
    // Rows that got pixels from the file so far (an interlaced image: rows
    // any pass reached).
    void rowsRead(std::int64_t rows) {
        rows_ = std::clamp<std::int64_t>(rows, 0, height_);
        if (!ownUnits_) watcher_.advanced(rows_, height_);
    }
    // For a decoder whose work is not counted in rows (the scans of a
    // progressive JPEG): done of whole, shown instead of the rows from now on.
    void advanced(std::int64_t done, std::int64_t whole) {
        ownUnits_ = true;
        watcher_.advanced(done, whole);
    }
    bool cancelled() const { return watcher_.cancelled(); }

    std::int64_t rows() const { return rows_; }
    std::int64_t height() const { return height_; }
    bool complete() const { return rows_ >= height_; }

  private:
    Progress& watcher_;
    std::int64_t height_ = 0;
    std::int64_t rows_ = 0;
    bool ownUnits_ = false;
};

}  // namespace zil
