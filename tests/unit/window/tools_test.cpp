// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing tools, the turn and the export in the window's logic.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "export/page_export.h"
#include "ops/shapes.h"
#include "platform/queued_platform.h"
#include "window/main_window.h"

namespace zil {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh temporary directory and a window on a QueuedPlatform whose form_load has
// already run; the helpers turn a (row, column) cell of the format in force into window pixels and
// feed presses, moves and releases to the window.
class ToolsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The directory name joins the run's random seed and the test's name, so each test writes
        // into its own directory; any leftovers from an earlier run are removed before it is
        // created again.
        dir = fs::temp_directory_path() /
              ("zil_tools_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        w.form_load();
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string path(const std::string& name) const { return (dir / name).string(); }
    const CellGrid& grid() const { return w.state().cellGrid; }

    // The window pixel in the middle of cell (row, column) of the format in force.
    double xOf(int column) const { return (column - 1) * w.state().geometry.cellWidth + 2; }
    // Two pixels past the cell's top-left corner: with the portrait cells 4 wide and 6 tall, row 4
    // gives y 20 and column 3 gives x 10, both inside cell (4, 3).
    double yOf(int row) const { return (row - 1) * w.state().geometry.cellHeight + 2; }
    void press(MouseButtons button, int row, int column) {
        w.mousePress(button, xOf(column), yOf(row));
    }
    void move(MouseButtons buttons, int row, int column) {
        w.mouseMove(buttons, xOf(column), yOf(row));
    }
    void release(MouseButtons button, int row, int column) {
        w.mouseRelease(button, xOf(column), yOf(row));
    }
    // One left-button gesture: a press on the first cell, a single move with the left button held,
    // and a release on the second cell.
    void drag(int r0, int c0, int r1, int c1) {
        press(MouseButtons::Left, r0, c0);
        move(MouseButtons::Left, r1, c1);
        release(MouseButtons::Left, r1, c1);
    }

    QueuedPlatform p;
    MainWindow w{p};
    fs::path dir;
};

// Reads the whole file as raw bytes; a missing file gives an empty vector, so comparing against
// the expected bytes also catches a file that was never written.
std::vector<std::uint8_t> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The chosen tool belongs to the window and not to the picture, so neither New nor a cancelled
// Load resets it to the pen.
TEST_F(ToolsTest, PenIsTheToolAtStartAndStaysThroughNewAndLoad) {
    EXPECT_EQ(w.tool(), Tool::Pen);
    EXPECT_TRUE(w.isChecked(CommandId::ToolPen));
    w.run(CommandId::ToolEllipse);
    EXPECT_EQ(w.tool(), Tool::Ellipse);
    EXPECT_TRUE(w.isChecked(CommandId::ToolEllipse));
    EXPECT_FALSE(w.isChecked(CommandId::ToolPen));
    w.run(CommandId::New);
    EXPECT_EQ(w.tool(), Tool::Ellipse);
    // A nullopt in the file queue cancels the open dialog, so Load changes no picture here.
    p.files = {std::nullopt};
    w.run(CommandId::Load);
    EXPECT_EQ(w.tool(), Tool::Ellipse);
}

// While a shape is being dragged, only the preview changes; the grid, the modified flag and the
// history change once, on the release.
TEST_F(ToolsTest, ShapeIsStoredOnTheReleaseOnlyAsOneStep) {
    w.run(CommandId::ToolRectangle);
    press(MouseButtons::Left, 3, 4);
    EXPECT_FALSE(w.state().isModified);
    ASSERT_TRUE(w.shapePreview());
    // Right after the press the preview holds just the pressed cell, before any move has given a
    // second corner.
    EXPECT_EQ(w.shapePreview()->cells, (std::vector<CellPoint>{{3, 4}}));
    move(MouseButtons::Left, 6, 9);
    EXPECT_EQ(grid(), CellGrid{});
    EXPECT_FALSE(w.state().isModified);
    EXPECT_FALSE(w.undoAvailable());
    // The readout shows the column first: cell (6, 9) reads as 9 : 6.
    EXPECT_EQ(w.readout(), " 9 : 6 ");
    ASSERT_TRUE(w.shapePreview());
    EXPECT_EQ(w.shapePreview()->cells, shapeCells(ShapeKind::Rectangle, {3, 4}, {6, 9}));
    EXPECT_EQ(w.shapePreview()->pen, penBlack);
    // The release's own cell is the second corner, not the last move's.
    release(MouseButtons::Left, 7, 9);
    // The release ends the preview, stores the rectangle drawn to the release's cell (7, 9), and
    // records exactly one undo step.
    EXPECT_FALSE(w.shapePreview());
    CellGrid expected{};
    drawShape(expected, ShapeKind::Rectangle, {3, 4}, {7, 9}, penBlack);
    EXPECT_EQ(grid(), expected);
    EXPECT_TRUE(w.state().isModified);
    EXPECT_EQ(w.history().undoSteps(), 1U);
    // A single undo takes the whole shape back, since the shape was recorded as one step.
    w.undo();
    EXPECT_EQ(grid(), CellGrid{});
    EXPECT_FALSE(w.undoAvailable());
}

// Each case pairs a tool with a pen. The shape must be drawn with that pen's cell value, in the
// landscape format, whichever corner the drag started from.
TEST_F(ToolsTest, EachToolStoresItsShapeWithThePenInForce) {
    struct Case {
        CommandId tool;
        ShapeKind kind;
        CommandId pen;
        Cell value;
    };
    for (const Case& c :
         {Case{CommandId::ToolLine, ShapeKind::Line, CommandId::PenMarker, penMarker},
          Case{CommandId::ToolFilledRectangle, ShapeKind::FilledRectangle, CommandId::PenBlack,
               penBlack},
          Case{CommandId::ToolEllipse, ShapeKind::Ellipse, CommandId::PenWhite, penWhite},
          Case{CommandId::ToolFilledEllipse, ShapeKind::FilledEllipse, CommandId::PenBlack,
               penBlack}}) {
        QueuedPlatform platform;
        MainWindow window{platform};
        window.form_load();
        window.run(c.tool);
        window.run(c.pen);
        // Landscape, dragged from bottom right to top left.
        window.run(CommandId::Landscape);
        // In landscape the cells are 6 pixels wide and 4 tall, so x 183 falls in column 31 (183 /
        // 6 = 30.5, plus one) and y 162 in row 41.
        window.mousePress(MouseButtons::Left, 6 * 30 + 3, 4 * 40 + 2);   // cell (41, 31)
        window.mouseRelease(MouseButtons::Left, 6 * 9 + 3, 4 * 19 + 2);  // cell (20, 10)
        CellGrid expected{};
        // The expected shape is drawn from the top-left corner, although the drag ran the other
        // way: the stored cells may not depend on the direction of the drag.
        drawShape(expected, c.kind, {20, 10}, {41, 31}, c.value);
        EXPECT_EQ(window.state().cellGrid, expected) << static_cast<int>(c.kind);
    }
}

TEST_F(ToolsTest, PressOffThePageStartsNothing) {
    w.run(CommandId::ToolLine);
    // Row 109 lies below the portrait page; column 164 right of it.
    for (const auto& [x, y] : {std::pair{xOf(5), yOf(109)}, std::pair{xOf(164), yOf(5)}}) {
        // Both presses lie just past the portrait page: y 650 maps to row 109 past the last row
        // 108, and x 654 to column 164 past the last column 163.
        w.mousePress(MouseButtons::Left, x, y);
        EXPECT_FALSE(w.shapePreview());
        // With no shape started, the following move and release on the page must not draw a line
        // either.
        move(MouseButtons::Left, 5, 5);
        release(MouseButtons::Left, 5, 5);
        EXPECT_EQ(grid(), CellGrid{});
        EXPECT_FALSE(w.state().isModified);
    }
}

// A press on the page's last cell with a release far outside it clamps the second corner to (108,
// 163), the last row and column of the portrait page.
TEST_F(ToolsTest, SecondCornerIsClampedOntoThePage) {
    w.run(CommandId::ToolFilledRectangle);
    press(MouseButtons::Left, 100, 160);
    w.mouseRelease(MouseButtons::Left, 5000, 9000);
    CellGrid expected{};
    drawShape(expected, ShapeKind::FilledRectangle, {100, 160}, {108, 163}, penBlack);
    EXPECT_EQ(grid(), expected);
    // Past the top-left corner of the window.
    w.run(CommandId::ToolLine);
    press(MouseButtons::Left, 3, 3);
    // A release past the top-left edge clamps to cell (1, 1), so the line ends there and the
    // hidden row and column 0 stay unset.
    w.mouseRelease(MouseButtons::Left, -50, -70);
    EXPECT_EQ(grid()(1, 1), penBlack);
    EXPECT_EQ(grid()(0, 0), penUnset);
}

// Each dropper is one way to end a shape being dragged. After it, the release with the left button
// must store nothing, so the grid stays empty and unmodified through every round of the loop.
TEST_F(ToolsTest, ShapesAreDroppedByOtherButtonsMovesEscapeAndCommands) {
    w.run(CommandId::ToolEllipse);
    const std::vector<std::function<void()>> droppers = {
        [&] { press(MouseButtons::Right, 8, 8); },
        [&] { release(MouseButtons::Middle, 8, 8); },
        [&] { move(MouseButtons::None, 8, 8); },
        [&] { move(MouseButtons::Left | MouseButtons::Right, 8, 8); },
        [&] { w.run(CommandId::Deselect); },
        [&] { w.run(CommandId::PenWhite); },
        [&] { w.run(CommandId::ToolEllipse); },
        [&] { w.undo(); },
        [&] { EXPECT_TRUE(w.click(Control::Command6)); },
        [&] { w.exportPicture(1, path("x.png")); },
    };
    // Each round starts a fresh ellipse from (2, 2) to (6, 6); the ASSERT makes sure there is a
    // preview for the dropper to end.
    for (std::size_t i = 0; i < droppers.size(); ++i) {
        press(MouseButtons::Left, 2, 2);
        move(MouseButtons::Left, 6, 6);
        ASSERT_TRUE(w.shapePreview()) << i;
        droppers[i]();
        EXPECT_FALSE(w.shapePreview()) << i;
        release(MouseButtons::Left, 6, 6);
        EXPECT_EQ(grid(), CellGrid{}) << i;
        EXPECT_FALSE(w.state().isModified) << i;
    }
}

// A second left press, while a shape is still being dragged, throws the first shape away: only the
// line from (5, 5) to (5, 7) is stored.
TEST_F(ToolsTest, SecondLeftPressStartsANewShape) {
    w.run(CommandId::ToolLine);
    press(MouseButtons::Left, 2, 2);
    move(MouseButtons::Left, 2, 9);
    press(MouseButtons::Left, 5, 5);
    release(MouseButtons::Left, 5, 7);
    CellGrid expected{};
    drawShape(expected, ShapeKind::Line, {5, 5}, {5, 7}, penBlack);
    EXPECT_EQ(grid(), expected);
}

// Drawing the same line back over itself changes no cell, so no second step is recorded, but the
// picture is still marked as modified.
TEST_F(ToolsTest, ShapeThatChangesNoCellRecordsNoStep) {
    w.run(CommandId::ToolLine);
    drag(4, 4, 4, 8);
    ASSERT_EQ(w.history().undoSteps(), 1U);
    // The flag is cleared by hand so that the next drag alone decides whether it is set again.
    w.state().isModified = false;
    drag(4, 8, 4, 4);
    EXPECT_EQ(w.history().undoSteps(), 1U);
    EXPECT_TRUE(w.state().isModified);  // redrawn all the same
}

// The value 77 is written straight into the byte copy as a marker; a shape, a fill and a turn must
// all leave that copy exactly as it was.
TEST_F(ToolsTest, ToolsLeaveTheByteCopyAlone) {
    w.state().backupGrid(5, 5) = 77;
    const ByteGrid before = w.state().backupGrid;
    w.run(CommandId::ToolFilledEllipse);
    drag(1, 1, 50, 60);
    w.run(CommandId::ToolFill);
    press(MouseButtons::Left, 80, 100);
    w.run(CommandId::RotateRight);
    EXPECT_EQ(w.state().backupGrid, before);
}

// The outline of the rectangle from (2, 2) to (6, 6) bounds the fill. A press inside it fills the
// inside with the pen at once, as a single step, and the release adds nothing.
TEST_F(ToolsTest, FillActsOnThePress) {
    w.run(CommandId::ToolRectangle);
    drag(2, 2, 6, 6);
    w.run(CommandId::ToolFill);
    const std::size_t steps = w.history().undoSteps();
    w.state().isModified = false;
    // The fill starts from the pressed cell (4, 4). The loop checks the outline and the filled
    // inside together, as every cell from rows 2 to 6 and columns 2 to 6.
    press(MouseButtons::Left, 4, 4);
    for (int r = 2; r <= 6; ++r) {
        for (int c = 2; c <= 6; ++c) EXPECT_EQ(grid()(r, c), penBlack) << r << "," << c;
    }
    EXPECT_EQ(grid()(1, 1), penUnset);
    EXPECT_TRUE(w.state().isModified);
    EXPECT_EQ(w.history().undoSteps(), steps + 1);
    release(MouseButtons::Left, 4, 4);
    // The seed is black now, as the pen: nothing changes.
    w.state().isModified = false;
    // The seed now already has the pen's value, so the fill changes no cell: no flag is set and no
    // step is recorded.
    press(MouseButtons::Left, 4, 4);
    EXPECT_FALSE(w.state().isModified);
    EXPECT_EQ(w.history().undoSteps(), steps + 1);
    // Off the page: nothing.
    press(MouseButtons::Left, 109, 4);
    EXPECT_FALSE(w.state().isModified);
    // Moves with the left button held paint nothing.
    move(MouseButtons::Left, 20, 20);
    EXPECT_EQ(grid()(20, 20), penUnset);
    // Undo removes only the fill: the inside is unset again and the rectangle's outline stays.
    w.undo();
    EXPECT_EQ(grid()(4, 4), penUnset);
    EXPECT_EQ(grid()(2, 2), penBlack);
}

// A turn switches the format and its geometry and moves the cells, all as one undo step; turning
// back restores the cells, and two undos lead back to the empty history.
TEST_F(ToolsTest, TurnSwitchesTheFormatAsOneStep) {
    w.state().cellGrid(2, 5) = penBlack;
    w.state().cellGrid(3, 5) = penMarker;
    w.run(CommandId::RotateRight);
    EXPECT_EQ(w.state().header.pageFormat, PageFormat::Landscape);
    EXPECT_EQ(w.state().geometry, kLandscapeGeometry);
    EXPECT_EQ(w.landschaftPointer(), Pointer::NoDrop);
    // Turning right puts the old column in the row and counts the old row back from the right: (2,
    // 5) goes to (5, 107) and (3, 5) to (5, 106).
    EXPECT_EQ(grid()(5, 107), penBlack);
    EXPECT_EQ(grid()(5, 106), penMarker);
    EXPECT_TRUE(w.state().isModified);
    EXPECT_FALSE(w.turnDroppedCells());
    EXPECT_EQ(w.history().undoSteps(), 1U);
    w.run(CommandId::RotateLeft);
    EXPECT_EQ(w.state().header.pageFormat, PageFormat::Portrait);
    EXPECT_EQ(grid()(2, 5), penBlack);
    w.undo();
    w.undo();
    EXPECT_EQ(w.state().header.pageFormat, PageFormat::Portrait);
    EXPECT_FALSE(w.undoAvailable());
}

TEST_F(ToolsTest, TurnReportsBlackCellsOffThePageAndUndoBringsThemBack) {
    // Row 0 is not shown on the page, and row 120 lies past the portrait page's last row 108.
    w.state().cellGrid(0, 7) = penBlack;
    w.state().cellGrid(120, 7) = penMarker;
    w.run(CommandId::RotateLeft);
    // The turn reports that a black cell fell off the page and leaves white in its place. It opens
    // no message box, as the empty event list shows.
    EXPECT_TRUE(w.turnDroppedCells());
    EXPECT_EQ(grid()(0, 7), penWhite);
    EXPECT_TRUE(p.events.empty());  // the window's status line tells, no box
    w.undo();
    EXPECT_EQ(grid()(0, 7), penBlack);
    EXPECT_EQ(grid()(120, 7), penMarker);
    // The report covers only the latest turn: after the grid is cleared, the next turn reports
    // nothing.
    w.run(CommandId::RotateLeft);
    w.state().cellGrid = CellGrid{};
    w.run(CommandId::RotateLeft);
    EXPECT_FALSE(w.turnDroppedCells());
}

// Each export must write exactly the bytes the converter gives for that file's kind and scale. It
// changes nothing the window shows or keeps: the flag, the file name, the dialog name and the
// caption.
TEST_F(ToolsTest, ExportWritesTheConvertersBytesAndChangesNoState) {
    w.state().cellGrid(3, 3) = penBlack;
    w.Zeichnen();
    const std::string caption = w.caption();
    // The extensions are written in mixed case, so the kind is found whatever the case of its
    // letters.
    for (const char* name : {"a.png", "b.SVG", "c.bmp", "d.pbm", "e.Pdf"}) {
        ASSERT_TRUE(w.exportPicture(3, path(name))) << name;
        EXPECT_EQ(fileBytes(path(name)),
                  exportBytes(grid(), PageFormat::Portrait, *exportKindOf(name), 3)
                      .value_or(std::vector<std::uint8_t>{}))
            << name;
    }
    EXPECT_TRUE(w.state().isModified);
    EXPECT_TRUE(w.state().fileName.empty());
    EXPECT_TRUE(w.dialogName().empty());
    EXPECT_EQ(w.caption(), caption);
    EXPECT_TRUE(p.events.empty());
}

// An unknown extension, a scale of 0 or 17, and a folder that does not exist are each refused with
// exactly one message under the export title, and no file is written.
TEST_F(ToolsTest, ExportRefusalsTellAndWriteNothing) {
    struct Case {
        int scale;
        const char* name;
    };
    for (const Case& c : {Case{2, "a.jpg"}, Case{0, "a.png"}, Case{17, "a.bmp"},
                          Case{2, "fehlt/a.png"}, Case{2, "fehlt/a.pdf"}}) {
        p.events.clear();
        EXPECT_FALSE(w.exportPicture(c.scale, path(c.name))) << c.name;
        ASSERT_EQ(p.events.size(), 1U) << c.name;
        EXPECT_EQ(p.events[0].rfind("message \"Exportieren\" ", 0), 0U) << p.events[0];
        EXPECT_FALSE(fs::exists(path(c.name))) << c.name;
    }
}

// The first export finds the file and is answered No, so the dialog opens again and is cancelled,
// and the old bytes stay. The second is answered Yes, and it replaces the file with the SVG at
// scale 1.
TEST_F(ToolsTest, ExportCommandAsksBeforeReplacing) {
    const std::string target = path("bild.svg");
    std::ofstream(target) << "alt";
    p.files = {target, std::nullopt};
    p.answers = {Answer::No};  // keep it: the dialog comes back, and is cancelled
    w.run(CommandId::Export);
    EXPECT_EQ(fileBytes(target), (std::vector<std::uint8_t>{'a', 'l', 't'}));
    // Both queued answers of the dialog were used, which shows that it really did open a second
    // time.
    ASSERT_TRUE(p.files.empty());
    p.files = {target};
    p.answers = {Answer::Yes};
    w.state().isModified = false;
    w.run(CommandId::Export);
    EXPECT_EQ(fileBytes(target), exportBytes(grid(), PageFormat::Portrait, ExportKind::Svg, 1)
                                     .value_or(std::vector<std::uint8_t>{}));
    // Exporting leaves the modified flag as it was, cleared here.
    EXPECT_FALSE(w.state().isModified);
}

// A grey raster as pdftoppm makes it (-gray: binary PGM).
struct GrayImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    // The pixels are stored row by row, so (x, y) is found at y * width + x; the sum is worked out
    // in size_t.
    int at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

// Runs pdftoppm on the PDF to make one grey PGM file next to it, then reads that file back. Each
// of these gives nullopt: a command that fails, a header other than P5 with 255 as its maximum, or
// a pixel block that is too short.
std::optional<GrayImage> rasterise(const std::string& pdf, int dpi) {
    const std::string stem = pdf + "-seite";
    const std::string command =
        "pdftoppm -r " + std::to_string(dpi) + " -gray -singlefile '" + pdf + "' '" + stem + "'";
    if (std::system(command.c_str()) != 0) return std::nullopt;
    std::ifstream in(stem + ".pgm", std::ios::binary);
    std::string magic;
    int maximum = 0;
    GrayImage image;
    in >> magic >> image.width >> image.height >> maximum;
    // A single whitespace byte comes after the maximum value in the header, and the pixel bytes
    // start right after it.
    in.get();  // the one blank before the pixels
    if (magic != "P5" || maximum != 255 || image.width <= 0 || image.height <= 0) {
        return std::nullopt;
    }
    image.pixels.resize(static_cast<std::size_t>(image.width) *
                        static_cast<std::size_t>(image.height));
    in.read(reinterpret_cast<char*>(image.pixels.data()),
            static_cast<std::streamsize>(image.pixels.size()));
    if (!in) return std::nullopt;
    return image;
}

// Without a printer the PDF is the export level's page: at 96 dots an inch
// one pixel a canvas unit, so the page has the picture's true aspect and
// every pixel of a black cell is black, every other pixel white. Cells at
// the page's corners and edges, a run, a marker cell (white, as in every
// export) and black cells off the page (not shown).
TEST_F(ToolsTest, ExportedPdfIsBlackExactlyOnTheBlackCells) {
    // The test fails, rather than being skipped, when the rasteriser is missing.
    if (std::system("command -v pdftoppm > /dev/null") != 0) {
        FAIL() << "pdftoppm is missing (scripts/install-deps.sh)";
    }
    for (const PageFormat format : {PageFormat::Portrait, PageFormat::Landscape}) {
        w.run(format == PageFormat::Portrait ? CommandId::Portrait : CommandId::Landscape);
        ASSERT_EQ(w.state().header.pageFormat, format);
        // Black is placed in the page's corners, along its edges, and in a short run of cells. A
        // marker cell and black cells outside the shown page must all show as white.
        const PageGeometry& g = geometryOf(format);
        CellGrid& cells = w.state().cellGrid;
        cells.fill(penWhite);
        for (const auto& [row, column] :
             {std::pair{1, 1}, std::pair{1, 2}, std::pair{1, 3}, std::pair{g.rowLimit, 1},
              std::pair{1, g.columnLimit}, std::pair{g.rowLimit, g.columnLimit}, std::pair{40, 50},
              std::pair{41, 50}, std::pair{41, 51}}) {
            cells(row, column) = penBlack;
        }
        cells(20, 20) = penMarker;
        cells(0, 9) = penBlack;
        cells(9, 0) = penBlack;
        // Past the last row or column, where the grid goes on beyond the page.
        if (g.rowLimit < kLastIndex) cells(g.rowLimit + 1, 9) = penBlack;
        if (g.columnLimit < kLastIndex) cells(9, g.columnLimit + 1) = penBlack;

        const std::string pdf = path(format == PageFormat::Portrait ? "hoch.pdf" : "quer.pdf");
        ASSERT_TRUE(w.exportPicture(5, pdf));
        EXPECT_TRUE(p.events.empty());
        const auto image = rasterise(pdf, 96);
        ASSERT_TRUE(image);
        // At 96 dpi one pixel is one canvas unit, so the image is as wide as all its columns of
        // cells, and as tall as all its rows: portrait is 163 × 4 = 652 by 108 × 6 = 648.
        ASSERT_EQ(image->width, g.columnLimit * g.cellWidth);
        ASSERT_EQ(image->height, g.rowLimit * g.cellHeight);
        int wrong = 0;
        for (int y = 0; y < image->height; ++y) {
            for (int x = 0; x < image->width; ++x) {
                // Each pixel goes back to its cell in the same way a press does, for example y 20
                // to row 20 / 6 + 1 = 4. Only penBlack counts as black, so the marker must come
                // out white.
                const bool black = cells(y / g.cellHeight + 1, x / g.cellWidth + 1) == penBlack;
                const int gray = image->at(x, y);
                // A black pixel may be at most 63 grey and a white one at least 192; every pixel
                // outside these bounds is counted as wrong.
                if (black ? gray > 63 : gray < 192) ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0) << (format == PageFormat::Portrait ? "portrait" : "landscape");
    }
}

// A PDF takes no scale, but one outside 1..16 is refused as for the others.
TEST_F(ToolsTest, ExportScaleIsCheckedForAPdfToo) {
    // The two scales just outside 1..16 are refused before anything is written, even though a PDF
    // does not use the scale.
    for (const int scale : {0, 17}) {
        p.events.clear();
        EXPECT_FALSE(w.exportPicture(scale, path("a.pdf")));
        ASSERT_EQ(p.events.size(), 1U);
        EXPECT_NE(p.events[0].find(germanText(TextId::ExportBadScale)), std::string::npos)
            << p.events[0];
    }
}

}  // namespace
}  // namespace zil
