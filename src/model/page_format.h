// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two page formats: which one a picture is drawn on, the byte a file
// stores for it and the geometry of its cells.

#include <cstdint>

namespace zil {

enum class PageFormat { Portrait, Landscape };

struct PageGeometry {
    int rowLimit;     // highest row the pen stores
    int columnLimit;  // highest column the pen stores
    int cellWidth;    // pitch across, canvas units
    int cellHeight;   // pitch down, canvas units
    int boxWidth;
    int boxHeight;
    bool operator==(const PageGeometry&) const = default;
};

inline constexpr PageGeometry kPortraitGeometry{108, 163, 4, 6, 3, 5};
inline constexpr PageGeometry kLandscapeGeometry{163, 108, 6, 4, 5, 3};

constexpr const PageGeometry& geometryOf(PageFormat format) {
    switch (format) {
        case PageFormat::Portrait:
            return kPortraitGeometry;
        case PageFormat::Landscape:
            break;
    }
    return kLandscapeGeometry;
}

// The byte a file's header stores: 'H' (Hochformat) or 'Q' (Querformat).
constexpr std::uint8_t formatByte(PageFormat format) {
    switch (format) {
        case PageFormat::Portrait:
            return 'H';
        case PageFormat::Landscape:
            break;
    }
    return 'Q';
}

// The format a stored byte stands for: any other than 'H' is landscape.
constexpr PageFormat pageFormatOfByte(std::uint8_t byte) {
    return byte == 'H' ? PageFormat::Portrait : PageFormat::Landscape;
}

}  // namespace zil
