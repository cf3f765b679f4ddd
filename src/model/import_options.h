// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The options of an image import that the user may set (files/import_options.h
// says what each does). Here, so that the platform can ask for them.

namespace zil {

enum class ImportFormat { Automatic, Portrait, Landscape };
enum class ImportPlace { Corner, Centre };

struct ImportOptions {
    int threshold = 128;  // Schwelle, 1 .. 255
    int share = 50;       // Anteil in percent, 1 .. 100
    bool invert = false;  // Umkehren
    bool dither = false;  // Rastern
    ImportFormat format = ImportFormat::Automatic;
    ImportPlace place = ImportPlace::Corner;

    bool operator==(const ImportOptions&) const = default;
};

inline constexpr int kLowestThreshold = 1, kHighestThreshold = 255;
inline constexpr int kLowestShare = 1, kHighestShare = 100;

}  // namespace zil
