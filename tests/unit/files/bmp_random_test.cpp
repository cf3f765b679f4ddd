// The fast bit loop against the literal one on generated images: same cells,
// same outcome. The generator aims at the places where a shortcut could slip:
// fx and fy below 1, the clamps at column 128 and row 1, portrait rows
// 129..163 holding 0, 1, 13, 16 or negative counters, odd offsets and file
// ends, and the 16-bit limits.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <sstream>
#include <string>

#include "bmp_test_util.h"

namespace zil::test {
namespace {

class ImageGenerator {
  public:
    explicit ImageGenerator(std::uint64_t seed) : rng_(seed) {}

    struct Image {
        BmpBytes bytes;
        CellGrid prior;
        std::string description;
    };

    Image next() {
        Image image;
        int w = 0;
        int h = 0;
        switch (pick(6)) {
            case 0:  // small, either aspect
                w = range(0, 300);
                h = coin() ? range(1, std::max(1, w * 10 / 11 - 1)) : range(w * 10 / 11, w + 60);
                break;
            case 1:  // fx below 1 in both formats, fy below 1
                w = range(1, 110);
                h = range(1, 120);
                break;
            case 2:  // landscape, many pixels clamped into column 128
                w = range(200, 1500);
                h = range(1, 40);
                break;
            case 3:  // portrait, rows 129..163 well covered
                w = range(72, 260);
                h = range(w, w + 60);
                break;
            case 4:  // wide: few rows, p near and past its 16-bit limit
                if (pick(4) == 0) {
                    w = coin() ? range(32737, 32767) : range(2000, 32736);
                    h = range(1, 3);
                } else {
                    w = range(500, 2000);
                    h = range(1, 10);
                }
                break;
            default:  // many rows per target row: counts gathered over rows
                w = range(160, 320);
                h = range(1, 160);
                break;
        }
        const int strideBytes = 4 * ((w + 31) / 32);
        // Rows present in the file: all, fewer (cut short) or a few more.
        int rows = h;
        if (pick(4) == 0) rows = range(0, h);
        if (w > 4000) rows = std::min(rows, 2);
        const std::uint32_t offset =
            pick(3) == 0 ? static_cast<std::uint32_t>(range(30, 200)) : 62u;
        BmpBytes pixels(static_cast<std::size_t>(strideBytes) * static_cast<std::size_t>(rows));
        fillBits(pixels);
        image.bytes = bmpFile({w, h, offset}, pixels);
        // The file end: as built, cut anywhere from byte 29 on (also before
        // the offset), or with a few bytes more; lengths of 16n are common.
        switch (pick(5)) {
            case 0:
                image.bytes.resize(static_cast<std::size_t>(
                    range(29, static_cast<int>(std::min<std::size_t>(image.bytes.size(), 300)))));
                break;
            case 1: {
                std::size_t n = image.bytes.size();
                image.bytes.resize((n + 15) / 16 * 16, static_cast<std::uint8_t>(rng_()));
                break;
            }
            case 2:
                for (int i = range(1, 40); i > 0; --i) {
                    image.bytes.push_back(static_cast<std::uint8_t>(rng_()));
                }
                break;
            default:
                break;
        }
        image.prior = priorGrid();
        std::ostringstream d;
        d << w << "x" << h << " offset " << offset << " rows " << rows << " length "
          << image.bytes.size();
        image.description = d.str();
        return image;
    }

  private:
    int range(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    int pick(int n) { return range(0, n - 1); }
    bool coin() { return pick(2) == 0; }

    void fillBits(BmpBytes& pixels) {
        // Densities from none to all, so that counters reach 1 and the 0 rule fires.
        static constexpr std::array<std::uint32_t, 6> kPerMille = {0, 1000, 500, 30, 970, 200};
        const std::uint64_t limit =
            kPerMille[static_cast<std::size_t>(pick(6))] * (std::uint64_t{1} << 32) / 1000;
        std::uint64_t x = rng_() | 1;  // xorshift: the mersenne twister is too slow per bit
        if (limit == 0 || limit == std::uint64_t{1} << 32) {
            std::fill(pixels.begin(), pixels.end(), limit == 0 ? 0 : 0xFF);
            return;
        }
        for (std::uint8_t& byte : pixels) {
            for (int b = 0; b < 8; ++b) {
                x ^= x << 13;
                x ^= x >> 7;
                x ^= x << 17;
                byte = static_cast<std::uint8_t>((byte << 1) | ((x >> 32) < limit ? 1 : 0));
            }
        }
    }

    CellGrid priorGrid() {
        // Only rows 129..163 and columns 129..163 keep prior values.
        static constexpr std::array<Cell, 16> kValues = {
            0, 1, 13, 16, 255, 2, -1, -5, 0, 1, 16, -300, -32768, -32767, -32760, 32767};
        CellGrid grid{};
        const int mode = pick(6);
        if (mode == 0) return grid;  // a fresh picture: all unset
        if (mode == 1) {
            grid.fill(penWhite);
            return grid;
        }
        // A mix, four bits of randomness a cell; counters near -32768 only now and then.
        const std::uint64_t values = mode == 5 ? 16 : 12;
        std::uint64_t bits = 0;
        for (std::size_t i = 0; i < grid.cells.size(); ++i) {
            if (i % 16 == 0) bits = rng_();
            grid.cells[i] = kValues[(bits & 15) % values];
            bits >>= 4;
        }
        return grid;
    }

    std::mt19937_64 rng_;
};

TEST(BmpRandom, FastLoopMatchesTheLiteralOne) {
    ImageGenerator generator(20240607);
    BmpScratch scratch;
    for (int i = 0; i < 3000; ++i) {
        const ImageGenerator::Image image = generator.next();
        const std::string path = scratch.write(image.bytes);
        CellGrid fast = image.prior;
        CellGrid literal = image.prior;
        const BmpRun a = runBmpCount(path, fast);
        const BmpRun b = runBmpCount(path, literal, Counter::Reference);
        ASSERT_EQ(a.check, b.check) << image.description;
        ASSERT_EQ(a.outcome, b.outcome) << "image " << i << ": " << image.description;
        ASSERT_TRUE(fast == literal) << "image " << i << ": " << image.description;
    }
}

}  // namespace
}  // namespace zil::test
