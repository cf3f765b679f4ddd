// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What zil_convert tells on standard error while a batch runs: one line per
// failed file, and, on a terminal, one progress line rewritten in place
// (files done / total, failures so far, time left).

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <string>

namespace zil::convert {

class Progress {
  public:
    // The progress line shows only when `line` is true (a terminal, more
    // than one file, not --quiet); failure lines always.
    Progress(std::FILE* out, std::size_t total, bool line);

    void failure(const std::string& path, const std::string& reason);
    void fileDone();
    // Leaves the final state of the line, ended by a newline.
    void finish();

    std::size_t failures() const { return failed_; }

  private:
    using Clock = std::chrono::steady_clock;
    void draw();
    void clear();

    std::FILE* out_;
    std::size_t total_;
    std::size_t done_ = 0;
    std::size_t failed_ = 0;
    bool line_;
    bool shown_ = false;
    Clock::time_point start_ = Clock::now();
    Clock::time_point lastDraw_{};
};

}  // namespace zil::convert
