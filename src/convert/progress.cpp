// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/progress.h"

#include <cmath>

#include "convert/convert_texts.h"

namespace zil::convert {
namespace {

// The least time between two redraws of the progress line in fileDone.
constexpr auto kRedrawEvery = std::chrono::milliseconds(100);

// Rounds to whole seconds and does not cap the minutes. For example, 125.6 becomes "2:06" and 3725
// becomes "62:05".
std::string minutesAndSeconds(double seconds) {
    const long whole = std::lround(seconds);
    const std::string s = std::to_string(whole % 60);
    return std::to_string(whole / 60) + ":" + (s.size() < 2 ? "0" + s : s);
}

}  // namespace

Progress::Progress(std::FILE* out, std::size_t total, bool line)
    : out_(out), total_(total), line_(line) {
    // Shows "0/total" at once, before the first file is done.
    if (line_) draw();
}

// The progress line is cleared first so that the failure line does not run on from it, then
// redrawn below the failure line.
void Progress::failure(const std::string& path, const std::string& reason) {
    ++failed_;
    clear();
    std::fprintf(out_, "%s: %s: %s\n", texts().programName.data(), path.c_str(), reason.c_str());
    if (line_) draw();
}

// The first and last files are always drawn, so the line ends on the exact final count.
void Progress::fileDone() {
    ++done_;
    if (!line_) return;
    // The first file, then at most ten times a second: a terminal is slow.
    if (done_ == 1 || done_ == total_ || Clock::now() - lastDraw_ >= kRedrawEvery) draw();
}

// Setting line_ to false afterwards keeps any later failure or fileDone from drawing again.
void Progress::finish() {
    if (!line_) return;
    draw();
    std::fputc('\n', out_);
    std::fflush(out_);
    shown_ = false;
    line_ = false;
}

void Progress::draw() {
    std::string text = "\r\x1b[K" + std::to_string(done_) + "/" + std::to_string(total_) + " " +
                       std::string(texts().files) + ", " + std::to_string(failed_) + " " +
                       std::string(texts().failed) + ", ";
    // The time left is the mean time per file so far times the files still to do. For example, 10
    // of 40 files done in 20 s gives 20 × 30 / 10 = 60 s, "1:00". The done_ == 0 case avoids
    // dividing by zero.
    if (done_ == total_) {
        text += texts().done;
    } else if (done_ == 0) {
        text += std::string(texts().remaining) + " -:--";
    } else {
        const double elapsed = std::chrono::duration<double>(Clock::now() - start_).count();
        text += std::string(texts().remaining) + " " +
                minutesAndSeconds(elapsed * static_cast<double>(total_ - done_) /
                                  static_cast<double>(done_));
    }
    std::fputs(text.c_str(), out_);
    std::fflush(out_);
    shown_ = true;
    lastDraw_ = Clock::now();
}

// Only erases a line that draw() has put up, so plain failure output without a progress line gets
// no escape codes.
void Progress::clear() {
    if (!shown_) return;
    std::fputs("\r\x1b[K", out_);
    shown_ = false;
}

}  // namespace zil::convert
