// SPDX-License-Identifier: GPL-3.0-or-later
// Checks a screenshot of the real window (binary PPM) against what the window
// should show. Usage: e2e_screenshot_check SHOT.ppm ORIGIN_X ORIGIN_Y [ZOOM] < CHECKS
// where ORIGIN is the screen place of the window's client area, ZOOM the
// percentage the window is drawn at (100 when left out; window pixel v then
// begins at screen pixel ceil(v * ZOOM / 100)), and each line of CHECKS is one of
//   black H|Q ROW COLUMN     every pixel of the cell's box is black
//   white H|Q ROW COLUMN     every pixel of the cell's box is white
//   pixel X Y R G B          the window pixel (X, Y) has that colour
// Exit 0 when every check holds; otherwise each failure is printed, exit 1.
//
// e2e_screenshot_check --form-left SHOT.ppm X Y WIDTH HEIGHT prints how far
// right of the window's left edge (X) the form begins: the first pixel of the
// form's background colour on the window's bottom row (the tool bar left of
// the form is grey). Exit 1 when the row shows no form (not painted yet).

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    bool at(int x, int y, int& r, int& g, int& b) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return false;
        const auto i = static_cast<std::size_t>(3 * (y * width + x));
        r = rgb[i], g = rgb[i + 1], b = rgb[i + 2];
        return true;
    }
};

// The next header token of a PPM, skipping comments.
std::string token(std::istream& in) {
    std::string t;
    while (in >> t) {
        if (t[0] != '#') return t;
        std::string rest;
        std::getline(in, rest);
    }
    return {};
}

bool readPpm(const char* path, Image& image) {
    std::ifstream in(path, std::ios::binary);
    if (token(in) != "P6") return false;
    image.width = std::stoi(token(in));
    image.height = std::stoi(token(in));
    const int maxValue = std::stoi(token(in));
    if (maxValue != 255 && maxValue != 65535) return false;
    in.get();  // the one blank after the header
    const auto samples = static_cast<std::size_t>(3 * image.width * image.height);
    const std::size_t bytesPerSample = maxValue == 255 ? 1 : 2;
    std::vector<unsigned char> raw(samples * bytesPerSample);
    in.read(reinterpret_cast<char*>(raw.data()), static_cast<std::streamsize>(raw.size()));
    if (static_cast<std::size_t>(in.gcount()) != raw.size()) return false;
    image.rgb.resize(samples);
    for (std::size_t i = 0; i < samples; ++i) {
        // 16-bit samples are big-endian; their high byte is the 8-bit value.
        image.rgb[i] = raw[i * bytesPerSample];
    }
    return true;
}

// The drawing area starts at window pixel (2, 2); it is 650 x 647 pixels for
// 650 x 654 canvas units.
constexpr int kAreaX = 2, kAreaY = 2, kAreaWidth = 650, kAreaHeight = 647;
constexpr double kPixelsPerUnitY = 647.0 / 654.0;

struct Box {
    int left, top, right, bottom;  // window pixels, inclusive
};

// The box of cell (row, column): from x = (c - 1.5) * cellWidth across
// boxWidth, and up from y = (r - 0.5) * cellHeight over boxHeight; far edges
// included.
Box cellBox(char format, int row, int column) {
    const bool portrait = format == 'H';
    const double cellWidth = portrait ? 4 : 6, cellHeight = portrait ? 6 : 4;
    const double boxWidth = portrait ? 3 : 5, boxHeight = portrait ? 5 : 3;
    const double x1 = (column - 1.5) * cellWidth, x2 = x1 + boxWidth;
    const double y2 = (row - 0.5) * cellHeight, y1 = y2 - boxHeight;
    Box b{static_cast<int>(std::floor(x1)), static_cast<int>(std::floor(y1 * kPixelsPerUnitY)),
          static_cast<int>(std::floor(x2)), static_cast<int>(std::floor(y2 * kPixelsPerUnitY))};
    b.left = std::max(b.left, 0), b.top = std::max(b.top, 0);
    b.right = std::min(b.right, kAreaWidth - 1), b.bottom = std::min(b.bottom, kAreaHeight - 1);
    return {b.left + kAreaX, b.top + kAreaY, b.right + kAreaX, b.bottom + kAreaY};
}

// Where the edge before window pixel v lies on the screen at the zoom.
int zoomedEdge(int v, int zoom) { return (v * zoom + 99) / 100; }

// The screen pixels of a box of window pixels.
Box zoomed(const Box& b, int zoom) {
    return {zoomedEdge(b.left, zoom), zoomedEdge(b.top, zoom), zoomedEdge(b.right + 1, zoom) - 1,
            zoomedEdge(b.bottom + 1, zoom) - 1};
}

// The form's background, and the colour of its bottom band.
constexpr int kFormRed = 128, kFormGreen = 255, kFormBlue = 255;

int formLeft(char* argv[]) {
    Image shot;
    if (!readPpm(argv[2], shot)) {
        std::cerr << "cannot read " << argv[2] << " as a binary PPM\n";
        return 2;
    }
    const int x0 = std::stoi(argv[3]), y0 = std::stoi(argv[4]);
    const int width = std::stoi(argv[5]), height = std::stoi(argv[6]);
    for (int dx = 0; dx < width; ++dx) {
        int r, g, b;
        if (shot.at(x0 + dx, y0 + height - 1, r, g, b) && r == kFormRed && g == kFormGreen &&
            b == kFormBlue) {
            std::cout << dx << "\n";
            return 0;
        }
    }
    return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc == 7 && std::string(argv[1]) == "--form-left") return formLeft(argv);
    if (argc != 4 && argc != 5) {
        std::cerr << "usage: e2e_screenshot_check SHOT.ppm ORIGIN_X ORIGIN_Y [ZOOM] < CHECKS\n";
        return 2;
    }
    const int zoom = argc == 5 ? std::stoi(argv[4]) : 100;
    Image shot;
    if (!readPpm(argv[1], shot)) {
        std::cerr << "cannot read " << argv[1] << " as a binary PPM\n";
        return 2;
    }
    const int originX = std::stoi(argv[2]), originY = std::stoi(argv[3]);
    int failures = 0, checks = 0;
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream words(line);
        std::string kind;
        if (!(words >> kind)) continue;
        ++checks;
        if (kind == "black" || kind == "white") {
            char format = 0;
            int row = 0, column = 0;
            words >> format >> row >> column;
            const int want = kind == "black" ? 0 : 255;
            const Box box = zoomed(cellBox(format, row, column), zoom);
            int wrong = 0;
            for (int y = box.top; y <= box.bottom; ++y) {
                for (int x = box.left; x <= box.right; ++x) {
                    int r, g, b;
                    if (!shot.at(originX + x, originY + y, r, g, b) || r != want || g != want ||
                        b != want) {
                        ++wrong;
                    }
                }
            }
            if (wrong > 0 || box.left > box.right || box.top > box.bottom) {
                std::cout << "FAIL " << line << ": " << wrong << " pixels of screen box ("
                          << box.left << "," << box.top << ")-(" << box.right << "," << box.bottom
                          << ") from the client area are not " << kind << "\n";
                ++failures;
            }
        } else if (kind == "pixel") {
            int x = 0, y = 0, wr = 0, wg = 0, wb = 0, r = -1, g = -1, b = -1;
            words >> x >> y >> wr >> wg >> wb;
            shot.at(originX + zoomedEdge(x, zoom), originY + zoomedEdge(y, zoom), r, g, b);
            if (r != wr || g != wg || b != wb) {
                std::cout << "FAIL " << line << ": found " << r << " " << g << " " << b << "\n";
                ++failures;
            }
        } else {
            std::cerr << "unknown check: " << line << "\n";
            return 2;
        }
    }
    if (checks == 0) {
        std::cerr << "no checks given\n";
        return 2;
    }
    return failures == 0 ? 0 : 1;
}
