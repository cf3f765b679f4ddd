// The one-bit BMP import on the largest image it accepts (32736 x 32766
// pixels, about 134 MB) against reading the same file from the page cache
// with `cat FILE > /dev/null`, measured in the same iteration; and the whole
// import sequence on a small image.
//
// Counters of BM_LargeImportVsCat: cat_ms (the `cat` command through
// std::system, a shell start included), read_ms (a read() loop with cat's
// 128 KiB buffer, no process start), import_ms (open, header, preset and
// countBmpBits), ratio = import_ms / cat_ms, ratio_read = import_ms / read_ms.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "files/bmp_import.h"
#include "files/record_file.h"
#include "model/grid.h"
#include "model/page_format.h"

namespace {

using Clock = std::chrono::steady_clock;

// Writes v little-endian into b at bytes at..at+3; b must already be that long, since nothing is
// resized. For v = 62 the bytes are 62, 0, 0, 0.
void put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (std::size_t i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A one-bit BMP with random pixels, written once per run.
class BmpFile {
  public:
    // Writes a 62-byte header and then height rows of random bits to a per-process temp path. ok()
    // turns true only after fclose, so a failed fopen leaves it false and the benchmarks skip.
    BmpFile(int width, int height, const char* tag) {
        path_ = (std::filesystem::temp_directory_path() /
                 ("zil-bench-" + std::string(tag) + "-" + std::to_string(::getpid()) + ".bmp"))
                    .string();
        // Rows are padded to whole 32-bit words: width 489 gives (489 + 31) / 32 = 16 words, 64
        // bytes; width 32736 gives 1023 words, 4092 bytes.
        const std::uint32_t strideBytes = 4 * ((static_cast<std::uint32_t>(width) + 31) / 32);
        std::vector<std::uint8_t> header(62, 0);
        header[0] = 'B';
        header[1] = 'M';
        // For the large image the size is 62 + 4092 * 32766 = 134078534 bytes, which still fits
        // the 32-bit field.
        put32(header, 2, 62 + strideBytes * static_cast<std::uint32_t>(height));
        put32(header, 10, 62);
        put32(header, 14, 40);
        put32(header, 18, static_cast<std::uint32_t>(width));
        put32(header, 22, static_cast<std::uint32_t>(height));
        header[26] = 1;
        header[28] = 1;
        // The palette starts at byte 54, so its first entry stays all zero bytes and only the
        // second is set, at 58.
        put32(header, 58, 0x00FFFFFF);
        std::FILE* f = std::fopen(path_.c_str(), "wb");
        if (f == nullptr) return;
        std::fwrite(header.data(), 1, header.size(), f);
        // One buffer of 256 rows is refilled for each chunk; its size, stride times 256, is a
        // multiple of 8, so the 8-byte steps below fill every byte.
        std::vector<std::uint8_t> rows(static_cast<std::size_t>(strideBytes) * 256);
        std::uint64_t x = 0x9E3779B97F4A7C15ull;
        // The last chunk may be short: 32766 rows are 127 full chunks and then n = 254; 200 rows
        // are a single chunk with n = 200.
        for (int done = 0; done < height; done += 256) {
            const int n = std::min(256, height - done);
            for (std::size_t i = 0; i + 8 <= rows.size(); i += 8) {
                // An xorshift step on the 64-bit state, whose 8 bytes then go out lowest first;
                // the state carries over between chunks, so each chunk gets new bits.
                x ^= x << 13;
                x ^= x >> 7;
                x ^= x << 17;
                for (std::size_t k = 0; k < 8; ++k)
                    rows[i + k] = static_cast<std::uint8_t>(x >> (8 * k));
            }
            std::fwrite(rows.data(), 1,
                        static_cast<std::size_t>(strideBytes) * static_cast<std::size_t>(n), f);
        }
        std::fclose(f);
        ok_ = true;
    }
    ~BmpFile() { std::remove(path_.c_str()); }
    BmpFile(const BmpFile&) = delete;
    BmpFile& operator=(const BmpFile&) = delete;

    const std::string& path() const { return path_; }
    bool ok() const { return ok_; }

  private:
    std::string path_;
    bool ok_ = false;
};

// A function-local static: built on the first call and kept for the whole run, so the 134 MB file
// is written once.
const BmpFile& largeFile() {
    static const BmpFile file(32736, 32766, "large");
    return file;
}

const BmpFile& smallFile() {
    static const BmpFile file(489, 200, "small");
    return file;
}

// The import's steps after the file dialog, as the load command runs them.
bool importCounters(const std::string& path, zil::CellGrid& grid, bool threshold) {
    // Record 1 is read first because checkBmpHeader takes it along with the open file; an open,
    // read or header failure returns false.
    zil::RecordFile file;
    zil::Record record1;
    if (!file.open(path) || !file.read(1, record1)) return false;
    const zil::BmpHeaderResult header = zil::checkBmpHeader(file, record1);
    if (header.check != zil::BmpCheck::Ok) return false;
    // The layout picks the page format, whose geometry supplies the row limit for the scale and
    // the column limit for the counting.
    const bool landscape = zil::bmpWantsLandscape(header.layout);
    const zil::PageGeometry& g =
        landscape ? zil::kLandscapeFormat.geometry : zil::kPortraitFormat.geometry;
    const zil::BmpScale scale = zil::bmpScale(header.layout, landscape, g.rowLimit);
    // Counters are preset before countBmpBits adds into grid; a stream that ends other than
    // Completed returns false, after the file is closed.
    zil::presetBmpCounters(grid);
    const zil::BmpStreamOutcome outcome =
        zil::countBmpBits(file, header.layout, scale, g.columnLimit, grid);
    file.close();
    if (outcome != zil::BmpStreamOutcome::Completed) return false;
    // Only the small benchmark asks for the threshold step, so the large one times the counting
    // alone.
    if (threshold) zil::applyBmpThreshold(grid, scale.threshold);
    return true;
}

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Times an open and a read loop to end of file with a 128 KiB buffer, keeping the byte total live;
// an open failure yields zero seconds.
double readLikeCat(const std::string& path) {
    const auto start = Clock::now();
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return 0;
    std::vector<char> buffer(128 * 1024);
    std::int64_t total = 0;
    for (ssize_t n; (n = ::read(fd, buffer.data(), buffer.size())) > 0;) total += n;
    ::close(fd);
    benchmark::DoNotOptimize(total);
    return seconds(Clock::now() - start);
}

// Manual time reports only the import; the cat and read times go into counters, each taken in the
// same iteration on the cached file.
void BM_LargeImportVsCat(benchmark::State& state) {
    const BmpFile& file = largeFile();
    if (!file.ok()) {
        state.SkipWithError("could not write the test image");
        return;
    }
    const std::string cat = "cat '" + file.path() + "' > /dev/null";
    if (std::system(cat.c_str()) != 0) {  // into the page cache
        state.SkipWithError("cat failed");
        return;
    }
    double catTotal = 0;
    double readTotal = 0;
    double importTotal = 0;
    zil::CellGrid grid{};
    for (auto _ : state) {
        auto start = Clock::now();
        // Timed with the shell start; a non-zero status fails the run together with a failed
        // import.
        const int rc = std::system(cat.c_str());
        const double catTime = seconds(Clock::now() - start);
        const double readTime = readLikeCat(file.path());
        grid.fill(zil::penUnset);  // a fresh picture: rows 129..163 unset
        start = Clock::now();
        const bool imported = importCounters(file.path(), grid, false);
        const double importTime = seconds(Clock::now() - start);
        if (rc != 0 || !imported) {
            state.SkipWithError("cat or import failed");
            return;
        }
        benchmark::DoNotOptimize(grid);
        state.SetIterationTime(importTime);
        catTotal += catTime;
        readTotal += readTime;
        importTotal += importTime;
    }
    // Totals are divided by the iteration count, 10 from the registration, and the ratios of
    // totals equal the ratios of the means.
    const double n = static_cast<double>(state.iterations());
    state.counters["cat_ms"] = 1000 * catTotal / n;
    state.counters["read_ms"] = 1000 * readTotal / n;
    state.counters["import_ms"] = 1000 * importTotal / n;
    state.counters["ratio"] = importTotal / catTotal;
    state.counters["ratio_read"] = importTotal / readTotal;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(std::filesystem::file_size(file.path())));
}
BENCHMARK(BM_LargeImportVsCat)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Times the full sequence, threshold included, on the 489 x 200 image, reusing one grid across
// iterations.
void BM_SmallImport(benchmark::State& state) {
    const BmpFile& file = smallFile();
    if (!file.ok()) {
        state.SkipWithError("could not write the test image");
        return;
    }
    zil::CellGrid grid{};
    for (auto _ : state) {
        if (!importCounters(file.path(), grid, true)) {
            state.SkipWithError("import failed");
            return;
        }
        benchmark::DoNotOptimize(grid);
    }
}
BENCHMARK(BM_SmallImport)->Unit(benchmark::kMicrosecond);

}  // namespace
