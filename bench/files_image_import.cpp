// SPDX-License-Identifier: GPL-3.0-or-later
// The image import. The largest one-bit BMP the pixel limit (2^28) lets in,
// about 34 MB (16 384 x 16 384 pixels), against reading the same file from the page cache with `cat
// FILE > /dev/null`, measured in the same iteration; a 1 600 x 1 200 PNG and JPEG against their
// libraries' decode alone; the whole import of a small BMP.
//
// Counters of BM_LargeBmpVsCat: cat_ms (the `cat` command through
// std::system, a shell start included), read_ms (a read() loop with cat's
// 128 KiB buffer, no process start), import_ms (readPicture: open, decode,
// cells, trim), ratio = import_ms / cat_ms, ratio_read = import_ms / read_ms,
// peak_rss_MB (the process's peak resident memory after the imports).
// BM_PngVsSpng and BM_JpegVsLibjpeg: decode_ms (the library decoding the
// whole image to RGB(A) in memory), import_ms, ratio = import_ms / decode_ms.
// BM_OneBitPngVsSpng: the all-black one-bit PNG of 16 384 x 16 384 pixels
// (32 KB, the largest image the pixel limit lets through), decode_ms is
// libspng decoding it to one bit a pixel alone; ratio as above.
// BM_ByteCounts/K: the one-bit tally's inner loop, variant K of those this
// CPU runs (its name is the label), over a 256 KiB chunk of 31-row runs.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <jpeglib.h>
#include <spng.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../tests/unit/files/image_files.h"
#include "files/bit_counts.h"
#include "files/picture_load.h"

namespace {

using Clock = std::chrono::steady_clock;

// Stores v little-endian into four bytes of b starting at at; b must already be long enough.
void put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (std::size_t i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Joins the system temp directory with tag, the process id and extension, so separate processes
// get separate files; the PNG and the JPEG both use tag "photo" but differ by extension.
std::string tempPath(const std::string& tag, const char* extension) {
    return (std::filesystem::temp_directory_path() /
            ("zil-bench-" + tag + "-" + std::to_string(::getpid()) + extension))
        .string();
}

// A one-bit BMP with random pixels, written once per run.
class BmpFile {
  public:
    // Writes a one-bit BMP header and height random rows; ok_ is set only once the file has been
    // closed, so a failed fopen leaves it false.
    BmpFile(int width, int height, const char* tag) {
        path_ = tempPath(tag, ".bmp");
        // Rows round up to 32-bit words: width 16384 gives (16384 + 31) / 32 = 512 words, 2048
        // bytes a row.
        const std::uint32_t strideBytes = 4 * ((static_cast<std::uint32_t>(width) + 31) / 32);
        std::vector<std::uint8_t> header(62, 0);
        header[0] = 'B';
        header[1] = 'M';
        // For 16384 rows the size is 62 + 2048 * 16384 = 33554494 bytes.
        put32(header, 2, 62 + strideBytes * static_cast<std::uint32_t>(height));
        put32(header, 10, 62);
        put32(header, 14, 40);
        put32(header, 18, static_cast<std::uint32_t>(width));
        put32(header, 22, static_cast<std::uint32_t>(height));
        header[26] = 1;
        header[28] = 1;
        // Of the two palette entries from byte 54, only the second, at 58, is set; the first stays
        // zero bytes.
        put32(header, 58, 0x00FFFFFF);
        std::FILE* f = std::fopen(path_.c_str(), "wb");
        if (f == nullptr) return;
        std::fwrite(header.data(), 1, header.size(), f);
        // A 256-row buffer is refilled for each chunk; 16384 rows are exactly 64 full chunks, and
        // 200 rows are one chunk of 200.
        std::vector<std::uint8_t> rows(static_cast<std::size_t>(strideBytes) * 256);
        std::uint64_t x = 0x9E3779B97F4A7C15ull;
        for (int done = 0; done < height; done += 256) {
            const int n = std::min(256, height - done);
            // The xorshift state carries across chunks, and each step fills 8 bytes, lowest byte
            // first; the buffer size is a multiple of 8, so no byte is left unfilled.
            for (std::size_t i = 0; i + 8 <= rows.size(); i += 8) {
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

// Built once on the first call and shared by every run of the benchmark, then removed when the
// static is destroyed at exit.
const BmpFile& largeFile() {
    static const BmpFile file(16384, 16384, "large");
    return file;
}

const BmpFile& smallFile() {
    static const BmpFile file(489, 200, "small");
    return file;
}

// Success needs a PictureLoaded outcome whose cutShort is false; any other alternative of the
// variant is a failure. The cells go to DoNotOptimize so the work is kept.
bool import(const std::string& path) {
    const zil::LoadOutcome outcome = zil::readPicture(path);
    const auto* picture = std::get_if<zil::PictureLoaded>(&outcome);
    if (picture != nullptr) benchmark::DoNotOptimize(picture->grid.cells.data());
    return picture != nullptr && !picture->cutShort;
}

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Opens and reads to end of file in 128 KiB steps, timing both; an open failure returns zero
// seconds.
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

// A first cat loads the file into the page cache; then every iteration times cat, the read loop
// and readPicture in turn, and only the import counts as the iteration's time.
void BM_LargeBmpVsCat(benchmark::State& state) {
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
    for (auto _ : state) {
        auto start = Clock::now();
        // The shell start is inside this time; a non-zero status fails the run, like a failed
        // import.
        const int rc = std::system(cat.c_str());
        const double catTime = seconds(Clock::now() - start);
        const double readTime = readLikeCat(file.path());
        start = Clock::now();
        const bool imported = import(file.path());
        const double importTime = seconds(Clock::now() - start);
        if (rc != 0 || !imported) {
            state.SkipWithError("cat or import failed");
            return;
        }
        state.SetIterationTime(importTime);
        catTotal += catTime;
        readTotal += readTime;
        importTotal += importTime;
    }
    // Divided by the iteration count, 10 from the registration; the ratios use totals, which equal
    // the ratios of the means.
    const double n = static_cast<double>(state.iterations());
    state.counters["cat_ms"] = 1000 * catTotal / n;
    state.counters["read_ms"] = 1000 * readTotal / n;
    state.counters["import_ms"] = 1000 * importTotal / n;
    state.counters["ratio"] = importTotal / catTotal;
    state.counters["ratio_read"] = importTotal / readTotal;
    // On Linux ru_maxrss is the peak since the process started, in kilobytes, so the division by
    // 1024 gives MB, and the peak may come from earlier work in the process.
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(std::filesystem::file_size(file.path())));
}
BENCHMARK(BM_LargeBmpVsCat)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Times readPicture alone on the 489 x 200 BMP; the first failed import ends the run.
void BM_SmallImport(benchmark::State& state) {
    const BmpFile& file = smallFile();
    if (!file.ok()) {
        state.SkipWithError("could not write the test image");
        return;
    }
    for (auto _ : state) {
        if (!import(file.path())) {
            state.SkipWithError("import failed");
            return;
        }
    }
}
BENCHMARK(BM_SmallImport)->Unit(benchmark::kMicrosecond);

// A picture with large shapes and some grain, as a scan or a photograph has.
zil::test::Rgba photoPixel(int x, int y) {
    // Blocks of 97 by 71 pixels take one of five levels, 0 to 200 in steps of 50, plus grain from
    // 0 to 22. For x = 100, y = 80: level (1 + 1) % 5 = 2 gives 100, and grain 1740 % 23 = 15, so
    // the shade is 115.
    const int shade = ((x / 97 + y / 71) % 5) * 50 + (x * 7 + y * 13) % 23;
    const auto v = static_cast<std::uint8_t>(std::min(shade, 255));
    // Red is the shade, green its complement and blue half of it, with full alpha: 115 gives {115,
    // 140, 57, 255}.
    return {v, static_cast<std::uint8_t>(255 - v), static_cast<std::uint8_t>(v / 2), 255};
}

class ImageFile {
  public:
    // ok_ needs an opened file, a non-empty byte vector and a write of every byte.
    ImageFile(const std::vector<std::uint8_t>& bytes, const char* tag, const char* extension)
        : path_(tempPath(tag, extension)) {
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

// The library's decode alone: the whole PNG into RGBA8 in memory, as the baseline for the PNG
// import.
bool spngDecode(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return false;
    const std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)> ctx(spng_ctx_new(0), &spng_ctx_free);
    std::size_t size = 0;
    bool ok = spng_set_png_file(ctx.get(), f) == 0 &&
              spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &size) == 0;
    std::vector<std::uint8_t> image(size);
    ok = ok &&
         spng_decode_image(ctx.get(), image.data(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS) == 0;
    benchmark::DoNotOptimize(image.data());
    std::fclose(f);
    return ok;
}

// The library's decode alone for the JPEG baseline: the whole image as RGB, one scanline per call,
// into one buffer.
bool libjpegDecode(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return false;
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr errors{};
    // With the standard error manager a fatal libjpeg error ends the process, so when this
    // function returns it returns true.
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, f);
    jpeg_read_header(&cinfo, TRUE);
    // RGB output must be requested between reading the header and starting the decompression.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    std::vector<std::uint8_t> image(static_cast<std::size_t>(cinfo.output_width) * 3 *
                                    cinfo.output_height);
    while (cinfo.output_scanline < cinfo.output_height) {
        // Each scanline lands at its own row, 3 bytes a pixel, so the buffer ends up holding the
        // whole image top to bottom.
        JSAMPROW row =
            image.data() + static_cast<std::size_t>(cinfo.output_scanline) * cinfo.output_width * 3;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    benchmark::DoNotOptimize(image.data());
    std::fclose(f);
    return true;
}

// Each iteration decodes the file with the library and then imports the same file; manual time
// reports the import only, and decode_ms is kept beside it as a counter.
template <typename Decode>
void importVsDecode(benchmark::State& state, const ImageFile& file, Decode decode) {
    if (!file.ok()) {
        state.SkipWithError("could not write the test image");
        return;
    }
    double decodeTotal = 0;
    double importTotal = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        // The decode always runs first, so the import reads a file the decode has just read.
        const bool decoded = decode(file.path());
        const double decodeTime = seconds(Clock::now() - start);
        start = Clock::now();
        const bool imported = import(file.path());
        const double importTime = seconds(Clock::now() - start);
        // Either failure skips the run at once, so the counters below are never set.
        if (!decoded || !imported) {
            state.SkipWithError("decode or import failed");
            return;
        }
        state.SetIterationTime(importTime);
        decodeTotal += decodeTime;
        importTotal += importTime;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["decode_ms"] = 1000 * decodeTotal / n;
    state.counters["import_ms"] = 1000 * importTotal / n;
    // A ratio of totals, equal to the ratio of the means.
    state.counters["ratio"] = importTotal / decodeTotal;
}

void BM_PngVsSpng(benchmark::State& state) {
    // A function-local static: the 1600 x 1200 PNG is encoded and written only once, on the first
    // run.
    static const ImageFile file(zil::test::pngImage(1600, 1200, photoPixel, 2), "photo", ".png");
    importVsDecode(state, file, spngDecode);
}
BENCHMARK(BM_PngVsSpng)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

// Like spngDecode, but SPNG_FMT_RAW keeps the file's own bit depth, and flags 0 apply no
// transparency, so the one-bit picture decodes at one bit a pixel.
bool spngDecodeOwnDepth(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return false;
    const std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)> ctx(spng_ctx_new(0), &spng_ctx_free);
    std::size_t size = 0;
    bool ok = spng_set_png_file(ctx.get(), f) == 0 &&
              spng_decoded_image_size(ctx.get(), SPNG_FMT_RAW, &size) == 0;
    std::vector<std::uint8_t> image(size);
    ok = ok && spng_decode_image(ctx.get(), image.data(), size, SPNG_FMT_RAW, 0) == 0;
    benchmark::DoNotOptimize(image.data());
    std::fclose(f);
    return ok;
}

void BM_OneBitPngVsSpng(benchmark::State& state) {
    static const ImageFile file(
        zil::test::pngBitsImage(16384, 16384, {}, [](int, int) { return 0; }), "onebit", ".png");
    importVsDecode(state, file, spngDecodeOwnDepth);
}
BENCHMARK(BM_OneBitPngVsSpng)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_JpegVsLibjpeg(benchmark::State& state) {
    static const ImageFile file(zil::test::jpegImage(1600, 1200, photoPixel), "photo", ".jpg");
    importVsDecode(state, file, libjpegDecode);
}
BENCHMARK(BM_JpegVsLibjpeg)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

// Times one tally variant on random bytes: the argument indexes the variants this CPU offers, and
// the label is that variant's name.
void BM_ByteCounts(benchmark::State& state) {
    const std::vector<zil::bit_counts::Variant> variants = zil::bit_counts::available();
    // DenseRange(0, 2) asks for three indices; an index past the available variants skips the run
    // with an error.
    if (state.range(0) >= static_cast<std::int64_t>(variants.size())) {
        state.SkipWithError("this CPU has no such variant");
        return;
    }
    const zil::bit_counts::Variant& v = variants[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(v.name);
    constexpr std::ptrdiff_t stride = 3876;  // a row of the large BMP
    constexpr std::size_t n = 3875;
    constexpr int rows = zil::bit_counts::kMostRows;
    // Two runs of rows rows each, at a stride one byte wider than the n counted bytes, so each row
    // has a byte the tally leaves out.
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(stride) * 2 * rows);
    std::uint64_t x = 0x9E3779B97F4A7C15ull;
    for (auto& b : bits) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        b = static_cast<std::uint8_t>(x);
    }
    // Every mask byte is 0xF0; counts and first hold n bytes each and are reused across
    // iterations.
    std::vector<std::uint8_t> masks(n, 0xF0), counts(n), first(n);
    for (auto _ : state) {
        // Two runs an iteration, the second starting rows * stride bytes in; addWithFirst is used
        // when the variant has one, and otherwise add with no masks.
        for (int run = 0; run < 2; ++run) {
            const std::uint8_t* at = bits.data() + run * rows * stride;
            if (v.addWithFirst != nullptr) {
                v.addWithFirst(at, stride, rows, masks.data(), n, counts.data(), first.data());
            } else {
                v.add(at, stride, rows, nullptr, n, counts.data());
            }
        }
        benchmark::DoNotOptimize(counts.data());
        benchmark::ClobberMemory();
    }
    // Bytes processed count the n tallied bytes of each row, not the stride.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 2 * rows *
                            static_cast<std::int64_t>(n));
}
BENCHMARK(BM_ByteCounts)->DenseRange(0, 2);

}  // namespace
