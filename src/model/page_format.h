// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two page formats, one table.

namespace zil {

struct PageGeometry {
    int rowLimit;     // highest row the pen stores
    int columnLimit;  // highest column the pen stores
    int cellWidth;    // pitch across, canvas units
    int cellHeight;   // pitch down, canvas units
    int boxWidth;
    int boxHeight;
    bool operator==(const PageGeometry&) const = default;
};

struct PageFormatEntry {
    char code;  // the pageFormat character
    PageGeometry geometry;
};

inline constexpr PageFormatEntry kPortraitFormat{'H', {108, 163, 4, 6, 3, 5}};
inline constexpr PageFormatEntry kLandscapeFormat{'Q', {163, 108, 6, 4, 5, 3}};

// The format a stored page-format character stands for: any other than the
// portrait one is landscape.
constexpr const PageFormatEntry& pageFormatFor(char code) {
    return code == kPortraitFormat.code ? kPortraitFormat : kLandscapeFormat;
}

}  // namespace zil
