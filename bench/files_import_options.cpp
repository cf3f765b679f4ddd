// SPDX-License-Identifier: GPL-3.0-or-later
// The import options' cost.
//
// BM_DitherVsPlain/KIND: a 4 000 x 3 000 image (KIND 0 a 24-bit BMP, 1 a PNG,
// 2 a JPEG, 3 a one-bit BMP) imported with the default options and with
// Rastern, alternately in the same iterations. Counters: plain_ms and
// dither_ms, the medians of the imports' times, and ratio = dither_ms /
// plain_ms (the aim: at most 1.1); ratio_of_means, the same of the means;
// cpu_ratio, that of the medians of the processor time all the process's
// threads took. The medians, because the machine is shared: now and then
// an import waits for a processor, and a mean counts that against whichever
// import it hit (the processor time does not count the wait at all). A
// one-bit BMP imports in well under a millisecond, so it takes many more
// iterations for the same reason.
// BM_PreviewUpdate: the window's preview of a 4 000 x 3 000 JPEG, decoded
// once; an iteration is one update for a new Schwelle, Anteil, Umkehren or
// Rastern (the aim: at most 100 ms). Counter decode_ms: the first decode.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "../tests/unit/files/image_files.h"
#include "files/image_import.h"
#include "files/picture_load.h"

namespace {

using Clock = std::chrono::steady_clock;

double milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The processor time of all the process's threads so far.
double processMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Shapes, gradients and grain, as a photograph has.
zil::test::Rgba photoPixel(int x, int y) {
    const int shade = ((x / 97 + y / 71) % 5) * 40 + (x + y) / 60 % 40 + (x * 7 + y * 13) % 23;
    const auto v = static_cast<std::uint8_t>(std::min(shade, 255));
    return {v, static_cast<std::uint8_t>(255 - v), static_cast<std::uint8_t>(v / 2), 255};
}

class ImageFile {
  public:
    ImageFile(const std::vector<std::uint8_t>& bytes, const char* extension)
        : path_((std::filesystem::temp_directory_path() /
                 ("zil-bench-options-" + std::to_string(::getpid()) + extension))
                    .string()) {
        std::FILE* f = std::fopen(path_.c_str(), "wb");
        ok_ = f != nullptr && !bytes.empty() &&
              std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
        if (f != nullptr) std::fclose(f);
    }
    ~ImageFile() { std::remove(path_.c_str()); }
    ImageFile(const ImageFile&) = delete;
    ImageFile& operator=(const ImageFile&) = delete;
    const std::string& path() const { return path_; }
    bool ok() const { return ok_; }

  private:
    std::string path_;
    bool ok_ = false;
};

constexpr int kWidth = 4000, kHeight = 3000;

void BM_DitherVsPlain(benchmark::State& state) {
    const auto kind = state.range(0);
    std::vector<std::uint8_t> bytes;
    const char* extension = ".bmp";
    if (kind == 0) {
        bytes = zil::test::bmpImage(kWidth, kHeight, {.bitsPerPixel = 24}, nullptr, photoPixel);
    } else if (kind == 1) {
        bytes = zil::test::pngImage(kWidth, kHeight, photoPixel, 2);
        extension = ".png";
    } else if (kind == 2) {
        bytes = zil::test::jpegImage(kWidth, kHeight, photoPixel);
        extension = ".jpg";
    } else {
        bytes = zil::test::bmpImage(kWidth, kHeight, {},
                                    [](int x, int y) { return photoPixel(x, y).r < 128 ? 0 : 1; });
    }
    const ImageFile file(bytes, extension);
    bytes.clear();
    bytes.shrink_to_fit();
    if (!file.ok()) {
        state.SkipWithError("could not write the test image");
        return;
    }
    state.SetLabel(kind == 0 ? "bmp 24 bit" : kind == 1 ? "png" : kind == 2 ? "jpeg" : "bmp 1 bit");
    const zil::PictureKind kinds[] = {zil::PictureKind::Bmp, zil::PictureKind::Png,
                                      zil::PictureKind::Jpeg, zil::PictureKind::Bmp};
    zil::ImportOptions dither;
    dither.dither = true;
    std::vector<double> plainTimes, ditherTimes, plainCpu, ditherCpu;
    bool ditherFirst = false;
    for (auto _ : state) {
        // Each first every other time: neither gains from the other's reads.
        double plainTime = 0, ditherTime = 0;
        bool ok = true;
        for (int k = 0; k < 2; ++k) {
            const bool dithering = (k == 0) == ditherFirst;
            const double cpuStart = processMilliseconds();
            const auto start = Clock::now();
            const zil::LoadOutcome outcome =
                dithering ? zil::readPicture(file.path(), kinds[kind], dither)
                          : zil::readPicture(file.path(), kinds[kind]);
            (dithering ? ditherTime : plainTime) = milliseconds(Clock::now() - start);
            (dithering ? ditherCpu : plainCpu).push_back(processMilliseconds() - cpuStart);
            ok = ok && std::holds_alternative<zil::PictureLoaded>(outcome);
        }
        ditherFirst = !ditherFirst;
        if (!ok) {
            state.SkipWithError("import failed");
            return;
        }
        state.SetIterationTime((plainTime + ditherTime) / 1000);
        plainTimes.push_back(plainTime);
        ditherTimes.push_back(ditherTime);
    }
    const auto median = [](std::vector<double> v) {
        const auto middle = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
        std::nth_element(v.begin(), middle, v.end());
        if (v.size() % 2 != 0) return *middle;
        return (*middle + *std::max_element(v.begin(), middle)) / 2;
    };
    const auto sum = [](const std::vector<double>& v) {
        double total = 0;
        for (const double t : v) total += t;
        return total;
    };
    state.counters["plain_ms"] = median(plainTimes);
    state.counters["dither_ms"] = median(ditherTimes);
    state.counters["ratio"] = median(ditherTimes) / median(plainTimes);
    state.counters["ratio_of_means"] = sum(ditherTimes) / sum(plainTimes);
    state.counters["cpu_ratio"] = median(ditherCpu) / median(plainCpu);
}
BENCHMARK(BM_DitherVsPlain)
    ->DenseRange(0, 2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(31);
BENCHMARK(BM_DitherVsPlain)
    ->Arg(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(401);

void BM_PreviewUpdate(benchmark::State& state) {
    const ImageFile file(zil::test::jpegImage(kWidth, kHeight, photoPixel), ".jpg");
    if (!file.ok()) {
        state.SkipWithError("could not write the test image");
        return;
    }
    const auto start = Clock::now();
    const zil::ImageForImport image = zil::readImageForImport(file.path(), zil::PictureKind::Jpeg);
    state.counters["decode_ms"] = milliseconds(Clock::now() - start);
    if (!image.preview) {
        state.SkipWithError("decode failed");
        return;
    }
    // What a user does in the dialog: the sliders move, the switches flip.
    int step = 0;
    for (auto _ : state) {
        zil::ImportOptions o;
        o.threshold = 40 + (step * 37) % 180;
        o.share = 10 + (step * 13) % 80;
        o.invert = step % 5 == 4;
        o.dither = step % 3 == 2;
        o.place = step % 2 == 0 ? zil::ImportPlace::Corner : zil::ImportPlace::Centre;
        ++step;
        const zil::LoadOutcome outcome = image.outcomeFor(o);
        benchmark::DoNotOptimize(std::get<zil::PictureLoaded>(outcome).grid);
    }
}
BENCHMARK(BM_PreviewUpdate)->Unit(benchmark::kMillisecond);

}  // namespace
