// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "canvas/pen.h"
#include "platform/queued_platform.h"
#include "unit/files/bmp_bytes.h"
#include "unit/files/files_test_util.h"
#include "window/main_window.h"

namespace zil {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh temporary directory and a window whose date is fixed before form_load
// runs.
class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("zil_window_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The directory is emptied before it is created, so files left from an earlier run with
        // the same seed and name cannot affect this test.
        fs::remove_all(dir);
        fs::create_directories(dir);
        p.date = "12-25-2016";
        w.form_load();
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string path(const std::string& name) const { return (dir / name).string(); }
    const CellGrid& grid() const { return w.state().cellGrid; }

    QueuedPlatform p;
    MainWindow w{p};
    fs::path dir;
};

// At the start the page is portrait with blank header text and an empty grid. The portrait pointer
// shows NoDrop and the Landschaft pointer shows Icon, the pen is black, schwarz is shown, and
// links is hidden.
TEST_F(WindowTest, StartState) {
    EXPECT_EQ(w.state().header.pageFormat, PageFormat::Portrait);
    EXPECT_TRUE(w.state().header.headerText.isBlank());
    EXPECT_FALSE(w.state().isModified);
    EXPECT_EQ(grid(), CellGrid{});
    EXPECT_EQ(w.portraitPointer(), Pointer::NoDrop);
    EXPECT_EQ(w.landschaftPointer(), Pointer::Icon);
    EXPECT_EQ(w.canvas().mode(), Pen::Black);
    EXPECT_TRUE(w.isShown(Control::schwarz));
    EXPECT_FALSE(w.isShown(Control::links));
}

// A hidden control can't be clicked and changes nothing; once Command6 has run, links can be
// clicked. After beenden ends the program, every control of the table refuses the click and
// produces no event.
TEST_F(WindowTest, ClickRefusesHiddenControlsAndAnythingAfterTheEnd) {
    w.state().cellGrid(5, 5) = penBlack;
    EXPECT_FALSE(w.click(Control::links));  // hidden at start
    EXPECT_EQ(grid()(5, 5), penBlack);
    EXPECT_TRUE(w.click(Control::Command6));
    EXPECT_TRUE(w.click(Control::links));
    EXPECT_EQ(grid()(5, 4), penBlack);
    EXPECT_TRUE(w.click(Control::Shape1));  // shown, but nothing to run
    p.answers = {Answer::No};               // do not save
    EXPECT_TRUE(w.click(Control::beenden));
    ASSERT_TRUE(w.ended());
    p.events.clear();
    for (const ControlRow& row : kControls) EXPECT_FALSE(w.click(row.id)) << row.name;
    EXPECT_TRUE(p.events.empty());
    EXPECT_EQ(grid()(5, 4), penBlack);
}

// controlNamed matches the table's spelling exactly: a different spelling of ß, a lowercase first
// letter or an empty name gives nullopt, and every name in the table maps back to its own id.
TEST(ControlTable, NamesComeInOnlyAsTheTableSpellsThem) {
    const struct {
        const char* name;
        std::optional<Control> control;
    } cases[] = {
        {"Größe", Control::Größe},
        {"Rückgängig", Control::Rückgängig},
        {"CommonDialog1", Control::CommonDialog1},
        {"Grösse", std::nullopt},
        {"command3", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(controlNamed(c.name), c.control) << c.name;
    for (const ControlRow& row : kControls) EXPECT_EQ(controlNamed(row.name), row.id) << row.name;
}

// Each case uses a fresh window. Only a left press on the page stores the pen, for example (10,
// 20) in cell (4, 3). Every left press sets the modified flag, even when it lands off the page,
// while a right or middle press leaves the flag clear.
TEST_F(WindowTest, PressStoresThePenOnlyWithinTheLimits) {
    struct Case {
        MouseButtons button;
        double x, y;
        int row, column;  // -1: nothing stored
        bool modified;
    };
    const Case cases[] = {
        {MouseButtons::Left, 10, 20, 4, 3, true},
        {MouseButtons::Right, 10, 20, -1, -1, false},
        {MouseButtons::Middle, 10, 20, -1, -1, false},
        {MouseButtons::Left, 100, 649, -1, -1, true},
        {MouseButtons::Left, 700, 300, -1, -1, true},
        {MouseButtons::Left, -50, -7.5, -1, -1, true},
        {MouseButtons::Left, 1e300, -1e300, -1, -1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        MainWindow fresh(p);
        fresh.form_load();
        fresh.mousePress(c.button, c.x, c.y);
        CellGrid expected{};
        if (c.row >= 0) expected(c.row, c.column) = penBlack;
        EXPECT_EQ(fresh.state().cellGrid, expected);
        EXPECT_EQ(fresh.state().isModified, c.modified);
    }
}

// A move with the left button held, past the left edge, is clamped to column 0: y 50 gives row 9,
// so cell (9, 0) is painted and the readout shows 0 : 9.
TEST_F(WindowTest, MoveClampsToColumnZeroAndShowsTheReadout) {
    w.mouseMove(MouseButtons::Left, -20, 50);  // dragged past the left edge
    EXPECT_EQ(grid()(9, 0), penBlack);
    EXPECT_EQ(w.readout(), " 0 : 9 ");
    EXPECT_EQ(w.windowPointer(), Pointer::UpArrow);

    // With two buttons held, a move paints nothing.
    w.mouseMove(MouseButtons::Left | MouseButtons::Right, 10, 20);
    EXPECT_EQ(grid()(4, 3), penUnset);

    // A move off the page with no button held clears the readout and sets the pointer back to
    // Default.
    w.mouseMove(MouseButtons::None, 700, 300);
    EXPECT_EQ(w.readout(), "");
    EXPECT_EQ(w.windowPointer(), Pointer::Default);
}

// After Weitere and Wertsetzen the pen is the marker. The marker cell shows in the foreground
// until the portrait redraw; then it is drawn as background, while the grid still keeps penMarker
// and the pen mode stays Marker.
TEST_F(WindowTest, MarkerCellShowsRedUntilTheNextRedraw) {
    w.click(Control::Weitere);
    w.click(Control::Wertsetzen);
    EXPECT_TRUE(w.isShown(Control::Größe));
    w.mousePress(MouseButtons::Left, 10, 20);
    EXPECT_EQ(grid()(4, 3), penMarker);
    EXPECT_EQ(w.canvas().pixel(7, 18), kForegroundPixel);
    w.click(Control::portrait);
    EXPECT_EQ(w.canvas().pixel(7, 18), kBackgroundPixel);
    EXPECT_EQ(grid()(4, 3), penMarker);
    EXPECT_EQ(w.canvas().mode(), Pen::Marker);  // the redraw restores the pen
}

// The first Weitere shows Image1, Wertsetzen and Rückgängig but not Größe. The second one hides
// all four, Größe included now that Wertsetzen has shown it.
TEST_F(WindowTest, WeitereHidesFourButShowsThree) {
    w.click(Control::Weitere);
    EXPECT_TRUE(w.isShown(Control::Image1) && w.isShown(Control::Wertsetzen) &&
                w.isShown(Control::Rückgängig));
    EXPECT_FALSE(w.isShown(Control::Größe));
    w.click(Control::Wertsetzen);
    w.click(Control::Weitere);
    for (const Control c :
         {Control::Image1, Control::Größe, Control::Wertsetzen, Control::Rückgängig}) {
        EXPECT_FALSE(w.isShown(c));
    }
    EXPECT_EQ(w.canvas().mode(), Pen::Marker);
}

// Command5 with a queued path saves as Haus.zil. The test then moves that file aside and puts a
// folder with the same name in its place, so that the direct save through Command4 has to fail.
TEST_F(WindowTest, DirectSaveFailureIsReportedAndKeepsTheOldFile) {
    w.mousePress(MouseButtons::Left, 10, 20);
    p.files = {path("Haus.zil")};
    w.click(Control::Command5);
    ASSERT_EQ(fs::file_size(path("Haus.zil")), 36u);  // cell (4, 3): 4 rows of 1 byte
    w.mousePress(MouseButtons::Left, 30, 20);
    // The target turns into a folder: the write must fail and say so.
    fs::rename(path("Haus.zil"), path("alt.zil"));
    fs::create_directory(path("Haus.zil"));
    p.events.clear();
    w.click(Control::Command4);
    // The failure produces exactly one message; the picture stays modified, and the file moved
    // aside keeps its 36 bytes.
    ASSERT_EQ(p.events.size(), 1u);
    EXPECT_EQ(p.events[0].rfind("message \"Speichern fehlgeschlagen\"", 0), 0u) << p.events[0];
    EXPECT_TRUE(w.state().isModified);
    EXPECT_TRUE(fs::is_directory(path("Haus.zil")));
    EXPECT_EQ(fs::file_size(path("alt.zil")), 36u);
}

// Images with an edge over 65 535 pixels, as real files: the header alone
// decides, a 2 GiB sparse file behind it is never read.
TEST_F(WindowTest, ImageTooLargeToImportLeavesThePictureAsItWas) {
    // Each BMP's header gives a width or height past 65 535, and one of them is a negative
    // top-down height. Every one of them must be refused, leaving the landscape picture saved as
    // Bild.zil unchanged.
    const struct {
        const char* name;
        test::BmpFields fields;
        std::uintmax_t size;  // 0: just the header and one row
    } cases[] = {
        {"width past 65535", {70000, 10}, 0},
        {"height past 65535, top-down", {8, -65536}, 0},
        {"2 GiB behind a height past 65535", {8, 70000}, std::uintmax_t{2} << 30},
    };
    w.mousePress(MouseButtons::Left, 10, 20);
    w.click(Control::Landschaft);
    p.files = {path("Bild.zil")};
    w.click(Control::Command5);
    for (const auto& c : cases) {
        const std::string image = path("gross.bmp");
        const auto bytes = test::bmpFile(c.fields, test::BmpBytes(4, 0x55));
        std::ofstream(image, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        // resize_file makes the file 2 GiB long without writing the data behind the header.
        if (c.size != 0) fs::resize_file(image, c.size);  // truncate(2): a sparse file
        const PictureState before = w.state();
        const std::string caption = w.caption();
        p.files = {image};
        p.events.clear();
        w.click(Control::Command3);
        // The first event is the open dialog and the second is the refusal message, which names
        // the file and the reason.
        ASSERT_EQ(p.events.size(), 2u) << c.name;  // the open dialog, then the message
        EXPECT_EQ(p.events[1], "message \"Bild laden\" \"Das Bild konnte nicht geladen werden: " +
                                   image + " (das Bild ist zu gro\u00df, um es zu importieren)\"")
            << c.name;
        EXPECT_EQ(grid(), before.cellGrid) << c.name;
        EXPECT_EQ(w.state().header.pageFormat, PageFormat::Landscape) << c.name;
        EXPECT_EQ(w.state().header.headerText, before.header.headerText) << c.name;
        EXPECT_EQ(w.state().fileName, path("Bild.zil")) << c.name;
        EXPECT_EQ(w.caption(), caption) << c.name;
    }
}

// A load that cannot open its file says why and changes nothing; a FIFO
// in its place must not block the open.
TEST_F(WindowTest, LoadThatCannotOpenItsFileSaysWhy) {
    // A missing file, a folder and a FIFO each give the load message with its own reason in
    // parentheses, and none of them changes the grid, the file name or the header text.
    const struct {
        const char* name;
        std::function<void(const std::string&)> make;
        const char* reason;
    } cases[] = {
        {"missing", [](const std::string&) {}, "die Datei gibt es nicht"},
        {"folder", [](const std::string& f) { fs::create_directory(f); }, "das ist ein Ordner"},
        {"FIFO", [](const std::string& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); },
         "keine gew\u00f6hnliche Datei"},
    };
    w.mousePress(MouseButtons::Left, 10, 20);
    p.files = {path("Bild.zil")};
    w.click(Control::Command5);
    const PictureState before = w.state();
    for (const auto& c : cases) {
        const std::string file = path(std::string(c.name) + ".zil");
        c.make(file);
        p.files = {file};
        p.events.clear();
        ::alarm(10);  // a blocking open ends the test run instead of hanging it
        // If the open blocks on the FIFO, the alarm's signal ends the process after ten seconds;
        // alarm(0) cancels it once the click has returned.
        w.click(Control::Command3);
        ::alarm(0);
        ASSERT_FALSE(p.events.empty()) << c.name;
        EXPECT_EQ(p.events.back(),
                  "message \"Bild laden\" \"Das Bild konnte nicht geladen werden: " + file + " (" +
                      c.reason + ")\"")
            << c.name;
        EXPECT_EQ(grid(), before.cellGrid) << c.name;
        EXPECT_EQ(w.state().fileName, before.fileName) << c.name;
        EXPECT_EQ(w.state().header.headerText, before.header.headerText) << c.name;
    }
}

TEST_F(WindowTest, LoadOfAnUnreadableFileSaysPermissionIsMissing) {
    test::ScratchDir scratch;
    const std::string file = scratch.write({0, 0, 'H'}, "geheim.zil");
    // Mode 0200 lets the owner write the file but not read it.
    ASSERT_EQ(::chmod(file.c_str(), 0200), 0);
    const int status = test::runAsOrdinaryUser(scratch, {file}, [&] {
        QueuedPlatform user;
        MainWindow window(user, Raster::Pixels::Skipped);
        window.form_load();
        user.files = {file};
        window.click(Control::Command3);
        const std::string expected =
            "message \"Bild laden\" \"Das Bild konnte nicht geladen "
            "werden: " +
            file + " (keine Berechtigung zum Lesen)\"";
        // The lambda returns 0 when the last event is the expected message, and 1 otherwise; the
        // status it gives back must be 0.
        return !user.events.empty() && user.events.back() == expected ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
}

// New, answered No about saving, sets every cell to penWhite, including row 0 and cell (163, 163),
// and clears the flag. After that, a second New and beenden ask nothing, so the only event is the
// end.
TEST_F(WindowTest, NewPictureClearsEveryCellIncludingTheHiddenLine) {
    w.state().cellGrid(0, 0) = penBlack;
    w.state().cellGrid(163, 163) = penMarker;
    w.mousePress(MouseButtons::Left, 10, 20);
    p.answers = {Answer::No};
    w.click(Control::Command7);
    CellGrid white{};
    white.fill(penWhite);
    EXPECT_EQ(grid(), white);
    EXPECT_FALSE(w.state().isModified);
    // Unmodified now: the next "Bild neu" and "Ende" ask nothing.
    p.events.clear();
    w.click(Control::Command7);
    w.click(Control::beenden);
    EXPECT_EQ(p.events, std::vector<std::string>{"end"});
    EXPECT_TRUE(w.ended());
}

// openedOnFilter records the entry each dialog opens on: the first open starts on 1, the next open
// on 6, where the user left it, the save dialog on 1, and the open after the save on 1 again.
TEST_F(WindowTest, OpenDialogKeepsTheFilterEntryLastChosenAndSaveResetsIt) {
    // The user leaves the open dialog on "(*.bmp)" (entry 6); the next load
    // opens there; the save dialog starts on its only entry, and so does the
    // load after it.
    p.userPicksFilter = 6;
    p.files = {path("fehlt.bmp")};
    w.click(Control::Command3);
    p.userPicksFilter = 0;
    // Three nullopts cancel the three dialogs that follow.
    p.files = {std::nullopt, std::nullopt, std::nullopt};
    w.click(Control::Command3);
    w.click(Control::Command5);
    w.click(Control::Command3);
    EXPECT_EQ(p.openedOnFilter, (std::vector<int>{1, 6, 1, 1}));
}

// ---------------------------------------------------------------- a file given
// to the program or dropped on the window: "Bild laden" without its dialog.

// Two windows, one loading through the dialog, the other through `load`, end
// in the same state having shown the same things (the dialog itself aside).
void expectSameAsTheDialog(const std::string& file, bool paintFirst, std::deque<Answer> answers,
                           const std::function<void(MainWindow&, const std::string&)>& load) {
    // Both windows are set up the same way and may get a painted cell and the same queued answers.
    // Window a loads through Command3's dialog and window b through the given function; b's events
    // must equal a's with only the dialog's own events removed.
    SCOPED_TRACE(file);
    QueuedPlatform viaDialog, viaPath;
    MainWindow a{viaDialog}, b{viaPath};
    for (auto [window, platform] : {std::pair{&a, &viaDialog}, std::pair{&b, &viaPath}}) {
        window->form_load();
        if (paintFirst) window->mousePress(MouseButtons::Left, 10, 20);
        platform->answers = answers;
        platform->date = "12-25-2016";
        platform->events.clear();
    }
    viaDialog.files.emplace_back(file);
    a.click(Control::Command3);
    load(b, file);

    std::vector<std::string> expected;
    for (const std::string& event : viaDialog.events) {
        if (!event.starts_with("dialog open ")) expected.push_back(event);
    }
    EXPECT_EQ(viaPath.events, expected);
    EXPECT_EQ(b.state().cellGrid, a.state().cellGrid);
    EXPECT_EQ(b.state().header.headerText, a.state().header.headerText);
    EXPECT_EQ(b.state().header.pageFormat, a.state().header.pageFormat);
    EXPECT_EQ(b.state().fileName, a.state().fileName);
    EXPECT_EQ(b.state().isModified, a.state().isModified);
    EXPECT_EQ(b.caption(), a.caption());
    EXPECT_EQ(b.dialogName(), a.dialogName());
    // The two canvases must match pixel for pixel across the whole canvas, not only in their
    // grids.
    EXPECT_TRUE(std::equal(a.canvas().data(), a.canvas().data() + kCanvasWidthPx * kCanvasHeightPx,
                           b.canvas().data()));
}

const std::string kFixtures = ZIL_TEST_DATA_DIR "/../scripts/fixtures/";

// Every kind, a part-way failure, both BMP rejections, an unknown extension, a
// missing file and a folder.
const char* const kLoadCases[] = {
    "Haus.zil",     "alt.mok",  "alt.vup",   "quer.tib",  "vier.qel", "null.qel",   "rahmen.bmp",
    "klein_bm.bmp", "bunt.bmp", "notiz.txt", "fehlt.zil", "Bilder",   "gepackt.bmp"};

// loadFile acts, for each fixture, as Command3 does once its dialog has picked that file, both for
// loads that work and for loads that are refused.
TEST(FileArgument, LoadsAsBildLadenAfterItsDialog) {
    for (const char* name : kLoadCases) {
        expectSameAsTheDialog(kFixtures + name, false, {},
                              [](MainWindow& w, const std::string& f) { w.loadFile(f); });
    }
}

// A drop onto an unpainted picture asks nothing. On a painted one the save question comes first,
// and No loads the file over the changes.
TEST(FileDrop, AsksAboutUnsavedChangesThenLoadsAsBildLaden) {
    const auto drop = [](MainWindow& w, const std::string& f) { w.fileDropped(f); };
    for (const char* name : kLoadCases) expectSameAsTheDialog(kFixtures + name, false, {}, drop);
    // Painted: the question comes first; "Nein" loads over the changes.
    expectSameAsTheDialog(kFixtures + "Haus.zil", true, {Answer::No}, drop);
    expectSameAsTheDialog(kFixtures + "notiz.txt", true, {Answer::No}, drop);
}

// A Yes to the question saves first. With no file name yet the save dialog opens, the painted
// picture is written to gemalt.zil, and after that Haus.zil is loaded and leaves the picture
// unmodified.
TEST_F(WindowTest, DroppedFileAfterYesIsLoadedOnceTheChangesAreSaved) {
    w.mousePress(MouseButtons::Left, 10, 20);
    p.answers = {Answer::Yes};
    p.files.emplace_back(path("gemalt.zil"));  // the save-as dialog of the save
    p.events.clear();
    w.fileDropped(kFixtures + "Haus.zil");
    ASSERT_GE(p.events.size(), 3U);
    EXPECT_EQ(p.events[0],
              "question \"Datei-Hinweis\" \"sollen die Änderungen gespeichert werden ?\"");
    EXPECT_EQ(p.events[1], "answered yes");
    EXPECT_TRUE(p.events[2].starts_with("dialog save "));
    EXPECT_TRUE(fs::exists(path("gemalt.zil")));
    EXPECT_EQ(w.state().fileName, kFixtures + "Haus.zil");
    EXPECT_EQ(w.state().isModified, 0);
}

// A missing file gives just one message, which names the file, and the caption, the file name and
// the grid all stay as they were.
TEST_F(WindowTest, MissingFileIsNamedInAMessageAndNothingChanges) {
    const std::string missing = path("fehlt.zil");
    w.loadFile(missing);
    EXPECT_EQ(p.events, (std::vector<std::string>{
                            "message \"Bild laden\" \"Das Bild konnte nicht geladen werden: " +
                            missing + " (die Datei gibt es nicht)\""}));
    EXPECT_EQ(w.caption(), "zil_punktla");
    EXPECT_EQ(w.state().fileName, "");
    EXPECT_EQ(grid(), CellGrid{});
}

// The unmodified picture ends without a question; after that, both a drop and loadFile produce no
// event and change nothing.
TEST_F(WindowTest, NothingIsLoadedAfterTheEnd) {
    w.click(Control::beenden);
    p.events.clear();
    w.fileDropped(kFixtures + "Haus.zil");
    w.loadFile(kFixtures + "Haus.zil");
    EXPECT_TRUE(p.events.empty());
    EXPECT_EQ(grid(), CellGrid{});
}

}  // namespace
}  // namespace zil
