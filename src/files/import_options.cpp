// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/import_options.h"

#include <algorithm>
#include <charconv>

#include "ops/shift.h"

namespace zil {
namespace {

std::string quoted(std::string_view s) {
    std::string q;
    q.reserve(s.size() + 2);
    q += '"';
    q.append(s);
    q += '"';
    return q;
}

}  // namespace

void placeImportedCells(CellGrid& grid, const ImportOptions& o, const PageGeometry& page,
                        int areaRows, int areaColumns) {
    if (o.place == ImportPlace::Corner) {
        trimToOrigin(grid);
        return;
    }
    // Centre placement shifts by half the free rows and columns, rounded down: with rowLimit 40
    // and areaRows 25, down is (40 - 25) / 2 = 7. An area wider or taller than the page gives a
    // negative half, clamped to 0.
    const int down = std::max(0, (page.rowLimit - areaRows) / 2);
    const int right = std::max(0, (page.columnLimit - areaColumns) / 2);
    // No shift in either direction leaves every cell where it already is, so the loop would only
    // copy cells onto themselves.
    if (down == 0 && right == 0) return;
    // From the bottom-right backwards: a cell is read before anything moves onto it.
    for (int r = kLastIndex - down; r >= 1; --r) {
        for (int c = kLastIndex - right; c >= 1; --c) {
            grid(r + down, c + right) = grid(r, c);
            // The source is cleared after its copy. Where the shift is smaller than the area, a
            // later step writes a cell from further up-left onto it, so only the vacated band at
            // the top and left stays white.
            grid(r, c) = penWhite;
        }
    }
}

std::optional<int> importNumber(std::string_view text, int low, int high) {
    int value = 0;
    // Checking for digits first refuses a sign or spaces, which from_chars would otherwise read or
    // stop at: "-5" and " 5" give nothing.
    if (text.empty() ||
        !std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; })) {
        return std::nullopt;
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number too big for int ("99999999999") fails here as out of range rather than being
    // clamped to high.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    if (value < low || value > high) return std::nullopt;
    return value;
}

std::optional<ImportFormat> importFormatNamed(std::string_view name) {
    if (name == "auto") return ImportFormat::Automatic;
    if (name == "H") return ImportFormat::Portrait;
    if (name == "Q") return ImportFormat::Landscape;
    return std::nullopt;
}

std::optional<ImportPlace> importPlaceNamed(std::string_view name) {
    if (name == "corner") return ImportPlace::Corner;
    if (name == "centre") return ImportPlace::Centre;
    return std::nullopt;
}

std::optional<std::string> applyImportSetting(ImportOptions& options, std::string_view setting) {
    // Only the first '=' splits. "share=5=6" has the value "5=6", which importNumber refuses. "=5"
    // has an empty key, an unknown option.
    const auto equals = setting.find('=');
    if (equals == std::string_view::npos)
        return std::string("expected KEY=VALUE: ") + quoted(setting);
    const std::string_view key = setting.substr(0, equals);
    const std::string_view value = setting.substr(equals + 1);
    const auto bad = [&](std::string_view allowed) {
        std::string reason = "bad value for ";
        reason.append(key).append(": ").append(quoted(value)).append(" (");
        reason.append(allowed).append(")");
        return reason;
    };
    // The options are written only after the value has passed its check, so every refusal returns
    // before anything changes.
    if (key == "threshold" || key == "share") {
        const bool threshold = key == "threshold";
        const auto number = threshold ? importNumber(value, kLowestThreshold, kHighestThreshold)
                                      : importNumber(value, kLowestShare, kHighestShare);
        if (!number) return bad(threshold ? "1 to 255" : "1 to 100");
        (threshold ? options.threshold : options.share) = *number;
    } else if (key == "invert" || key == "dither") {
        // Only exactly "0" or "1" are accepted; "01" or "true" are refused.
        if (value != "0" && value != "1") return bad("0 or 1");
        (key == "invert" ? options.invert : options.dither) = value == "1";
    } else if (key == "format") {
        const auto format = importFormatNamed(value);
        if (!format) return bad("auto, H or Q");
        options.format = *format;
    } else if (key == "place") {
        const auto place = importPlaceNamed(value);
        if (!place) return bad("corner or centre");
        options.place = *place;
    } else {
        return std::string("unknown import option: ") + quoted(key);
    }
    return std::nullopt;
}

}  // namespace zil
