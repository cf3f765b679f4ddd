// SPDX-License-Identifier: GPL-3.0-or-later
// The load command on a disk that fails: whichever read from the file fails,
// for every kind, the load says so and leaves the picture, its history, page
// format, caption and file name as they were. And an image cut short: it
// imports what the file holds and says how much that was.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "files/record_file.h"
#include "platform/queued_platform.h"
#include "unit/files/files_test_util.h"
#include "unit/files/image_files.h"
#include "window/main_window.h"

namespace zil {
namespace {

const std::string kFixtures = ZIL_TEST_DATA_DIR "/../scripts/fixtures/";

// What a load may change, seen from outside.
struct Seen {
    CellGrid grid;
    PageFormat pageFormat = PageFormat::Portrait;
    std::string headerText, nameTag, fileName, caption;
    bool modified = false, canUndo = false, canRedo = false;
    int rowBytes = 0, rowCount = 0;
    bool operator==(const Seen&) const = default;
};

Seen seen(const MainWindow& w) {
    const PictureState& s = w.state();
    return {s.cellGrid,
            s.header.pageFormat,
            s.header.headerText.str(),
            s.header.nameTag ? s.header.nameTag->str() : "unset",
            s.fileName,
            w.caption(),
            s.isModified,
            w.undoAvailable(),
            w.redoAvailable(),
            s.rowBytes,
            s.rowCount};
}

// A window holding a loaded picture in landscape with one stroke drawn on it
// (so there is a step to undo), and the events it printed.
struct Window {
    Window() {
        platform.date = "12-25-2016";
        window.form_load();
        window.loadFile(kFixtures + "Haus.zil");
        window.run(zil::CommandId::Landscape);
        window.mousePress(MouseButtons::Left, 30, 40);
        window.mouseRelease(MouseButtons::Left, 30, 40);
        platform.events.clear();
    }
    QueuedPlatform platform;
    MainWindow window{platform};
};

// Every kind the load reads, the images small and large (a large one is
// read in many blocks, a large BMP in parts on several threads).
std::vector<std::string> filesOfEveryKind(const test::ScratchDir& dir) {
    const auto box = [](int x, int y) { return x > 20 && x < 60 && y > 10 && y < 50; };
    const auto colour = [&](int x, int y) { return box(x, y) ? test::black() : test::white(); };
    // Noise, which no encoder can squeeze into one read.
    const auto noise = [](int x, int y) {
        return ((x * 7919 + y * 104729) ^ (x * y)) % 3 == 0 ? test::black() : test::white();
    };
    std::vector<std::string> files;
    for (const char* fixture :
         {"Haus.zil", "alt.mok", "alt.vup", "quer.tib", "vier.qel", "rahmen.bmp"}) {
        files.push_back(kFixtures + fixture);
    }
    const auto add = [&](const test::Bytes8& bytes, const char* name) {
        files.push_back(dir.write(bytes, name));
    };
    add(test::bmpImage(3000, 3000, {}, [&](int x, int y) { return noise(x, y).r == 0 ? 0 : 1; }),
        "gross.bmp");
    add(test::pngImage(100, 80, colour), "bild.png");
    add(test::pngImage(400, 300, noise), "rauschen.png");
    add(test::pngImage(100, 80, colour, 0), "grau.png");
    add(test::jpegImage(100, 80, colour), "bild.jpg");
    add(test::jpegImage(600, 400, noise), "rauschen.jpeg");
    add(test::gifImage(100, 80, {}, [&](int x, int y) { return box(x, y) ? 0 : 1; }), "bild.gif");
    add(test::gifImage(400, 300, {.interlaced = true},
                       [&](int x, int y) { return noise(x, y).r == 0 ? 0 : 1; }),
        "rauschen.gif");
    add(test::netpbmImage(4, 100, 80, colour), "bild.pbm");
    add(test::netpbmImage(2, 100, 80, colour), "bild.pgm");
    add(test::netpbmImage(6, 300, 300, noise), "bild.ppm");
    return files;
}

// How many reads a load of path makes.
std::int64_t readsOf(const std::string& path) {
    std::int64_t reads = 0;
    setReadHook([&](std::int64_t) {
        ++reads;
        return true;
    });
    QueuedPlatform platform;
    MainWindow window(platform, Raster::Pixels::Skipped);
    window.loadFile(path);
    setReadHook({});
    return reads;
}

bool saidLoadFailed(const QueuedPlatform& platform, const std::string& path) {
    const std::string expected =
        "message \"Bild laden\" \"Das Bild konnte nicht geladen werden: " + path +
        " (die Datei lässt sich nicht lesen";
    for (const auto& line : platform.events) {
        if (line.starts_with(expected)) return true;
    }
    return false;
}

TEST(LoadCommand, AReadThatFailsAnywhereChangesNothing) {
    test::ScratchDir dir;
    for (const std::string& path : filesOfEveryKind(dir)) {
        SCOPED_TRACE(path);
        // Without a failure the load takes the file over: the checks below can fail.
        {
            Window w;
            const Seen before = seen(w.window);
            w.window.loadFile(path);
            EXPECT_NE(seen(w.window), before);
            EXPECT_FALSE(w.window.undoAvailable());
        }
        const std::int64_t reads = readsOf(path);
        ASSERT_GE(reads, 2);
        for (std::int64_t n = 1; n <= reads; ++n) {
            SCOPED_TRACE(n);
            Window w;
            const Seen before = seen(w.window);
            setReadHook([n](std::int64_t read) { return read < n; });
            w.window.loadFile(path);
            setReadHook({});
            EXPECT_EQ(seen(w.window), before);
            EXPECT_TRUE(saidLoadFailed(w.platform, path));
            // The stroke and the format switch are still there to be undone.
            w.window.undo();
            EXPECT_EQ(w.window.state().header.pageFormat, PageFormat::Landscape);
            w.window.undo();
            EXPECT_EQ(w.window.state().header.pageFormat, PageFormat::Portrait);
            EXPECT_FALSE(w.window.undoAvailable());
        }
    }
}

}  // namespace
}  // namespace zil
