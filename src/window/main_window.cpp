#include "window/main_window.h"

#include "canvas/pen.h"
#include "files/atomic_write.h"
#include "files/bmp_import.h"
#include "files/line_records.h"
#include "files/packed_format.h"
#include "files/save_naming.h"
#include "model/text_encoding.h"
#include "ops/mirror.h"
#include "ops/reshape.h"
#include "ops/shift.h"
#include "window/ui_texts.h"

namespace zil {
namespace {

// The last three characters of a name (its extension as the load sees it).
std::string lastThree(const std::string& name) {
    const std::size_t n = utf8Length(name);
    if (n <= 3) return name;
    return name.substr(utf8Prefix(name, n - 3).size());
}

std::string withLastThreeReplaced(const std::string& name, std::string_view by) {
    const std::size_t n = utf8Length(name);
    return utf8Prefix(name, n >= 3 ? n - 3 : 0) + std::string(by);
}

}  // namespace

MainWindow::MainWindow(Platform& platform) : platform_(platform) {
    for (int i = 0; i < kControlCount; ++i) {
        shown_[static_cast<std::size_t>(i)] = kControls[static_cast<std::size_t>(i)].shownAtStart;
    }
}

void MainWindow::form_load() {
    state_.header.pageFormat.assign("H");
    state_.geometry = kPortraitFormat.geometry;
    portraitPointer_ = pointerNoDrop;
    landschaftPointer_ = pointerIcon;
    state_.header.headerText.assign("");
    state_.undoAvailable = 0;
}

bool MainWindow::isShown(std::string_view control) const {
    const int i = controlIndex(control);
    return i >= 0 && isShown(i);
}

void MainWindow::setShown(std::string_view control, bool shown) {
    const int i = controlIndex(control);
    if (i >= 0) shown_[static_cast<std::size_t>(i)] = shown;
}

void MainWindow::setCaption(std::string caption) {
    caption_ = std::move(caption);
    platform_.captionChanged(caption_);
}

void MainWindow::click(std::string_view control) {
    // clang-format off
    if (control == "portrait") portrait_Click();
    else if (control == "Landschaft") Landschaft_Click();
    else if (control == "Command1") Command1_Click(0);
    else if (control == "Command2") Command2_Click();
    else if (control == "Wertsetzen") Wertsetzen_Click();
    else if (control == "Command6") Command6_Click();
    else if (control == "Spiegeln") Spiegeln_Click();
    else if (control == "Weitere") Weitere_Click();
    else if (control == "links") links_Click();
    else if (control == "rechts") rechts_Click();
    else if (control == "oben") oben_Click();
    else if (control == "unten") unten_Click();
    else if (control == "norm") norm_Click();
    else if (control == "SpiegelHoriz") SpiegelHoriz_Click();
    else if (control == "SpiegelVert") SpiegelVert_Click();
    else if (control == "Image1") Image1_Click();
    else if (control == "Größe") Größe_Click();
    else if (control == "Rückgängig") Rückgängig_Click();
    else if (control == "Command3") Command3_Click();
    else if (control == "Command4") Command4_Click();
    else if (control == "Command5") Command5_Click();
    else if (control == "Command7") Command7_Click();
    else if (control == "beenden") beenden_Click();
    // clang-format on
}

// ---------------------------------------------------------------- redraw, pen

void MainWindow::Zeichnen() {
    redrawCanvas(canvas_, state_.cellGrid, state_.geometry);
    state_.isModified = 1;
}

void MainWindow::paintAt(double boxX, double boxY) {
    const CanvasBox b = boxAt(boxX, boxY, state_.geometry);
    canvas_.box(b.x1, b.y1, b.x2, b.y2);
    state_.isModified = 1;
}

void MainWindow::mousePress(int button, double x, double y) {
    const PointerCell p = cellUnderPointer(x, y, state_.geometry);
    if (button != buttonLeft) return;
    paintAt(p.boxX, p.boxY);
    // A press inside the window is never left of or above row/column 1; the
    // lower bounds only keep presses from elsewhere (a driver script) inside the grid.
    if (p.row <= state_.geometry.rowLimit && p.column <= state_.geometry.columnLimit &&
        p.row >= 0 && p.column >= 0) {
        state_.cellGrid(static_cast<int>(p.row), static_cast<int>(p.column)) =
            static_cast<Cell>(canvas_.mode());
    }
}

void MainWindow::mouseMove(int buttons, double x, double y) {
    const PointerCell p = cellUnderPointer(x, y, state_.geometry);
    double column = p.column < 0 ? 0 : p.column;
    double row = p.row < 0 ? 0 : p.row;
    if (column > state_.geometry.columnLimit || row > state_.geometry.rowLimit) {
        windowPointer_ = pointerDefault;
        setReadout("");
        return;
    }
    windowPointer_ = pointerUpArrow;
    setReadout(readoutText(static_cast<long long>(column), static_cast<long long>(row)));
    if (buttons != buttonLeft) return;
    paintAt(p.boxX, p.boxY);
    state_.cellGrid(static_cast<int>(row), static_cast<int>(column)) =
        static_cast<Cell>(canvas_.mode());
}

void MainWindow::Command1_Click(int /*index*/) {
    canvas_.setMode(rasterBlack);
    setShown("schwarz", true);
    setShown("weiß", false);
    setShown("rot", false);
}

void MainWindow::Command2_Click() {
    canvas_.setMode(rasterWhite);
    setShown("schwarz", false);
    setShown("weiß", true);
    setShown("rot", false);
}

void MainWindow::Wertsetzen_Click() {
    canvas_.setMode(rasterMarker);
    setShown("Größe", true);
    setShown("schwarz", false);
    setShown("weiß", false);
    setShown("rot", true);
}

// ---------------------------------------------------------------- page format

void MainWindow::portrait_Click() {
    state_.geometry = kPortraitFormat.geometry;
    state_.header.pageFormat.assign("H");
    portraitPointer_ = pointerNoDrop;
    landschaftPointer_ = pointerIcon;
    Zeichnen();
}

void MainWindow::Landschaft_Click() {
    state_.geometry = kLandscapeFormat.geometry;
    state_.header.pageFormat.assign("Q");
    portraitPointer_ = pointerIcon;
    landschaftPointer_ = pointerNoDrop;
    Zeichnen();
}

// ---------------------------------------------------------------- tool groups

void MainWindow::Command6_Click() {
    const bool show = !isShown("links");
    for (auto name : {"links", "rechts", "oben", "unten", "norm"}) setShown(name, show);
}

void MainWindow::Spiegeln_Click() {
    const bool show = !isShown("SpiegelHoriz");
    setShown("SpiegelHoriz", show);
    setShown("SpiegelVert", show);
}

void MainWindow::Weitere_Click() {
    if (isShown("Image1")) {
        for (auto name : {"Image1", "Größe", "Wertsetzen", "Rückgängig"}) setShown(name, false);
    } else {
        // Größe waits for the marker pen.
        for (auto name : {"Image1", "Rückgängig", "Wertsetzen"}) setShown(name, true);
    }
}

// ---------------------------------------------------------------- operations

void MainWindow::links_Click() {
    shiftLeft(state_.cellGrid);
    Zeichnen();
}

void MainWindow::rechts_Click() {
    shiftRight(state_.cellGrid);
    Zeichnen();
}

void MainWindow::oben_Click() {
    shiftUp(state_.cellGrid);
    Zeichnen();
}

void MainWindow::unten_Click() {
    shiftDown(state_.cellGrid);
    Zeichnen();
}

void MainWindow::norm_Click() {
    if (trimToOrigin(state_.cellGrid)) Zeichnen();
}

void MainWindow::SpiegelHoriz_Click() {
    mirrorHorizontal(state_.cellGrid, state_.backupGrid);
    Zeichnen();
}

void MainWindow::SpiegelVert_Click() {
    mirrorVertical(state_.cellGrid, state_.backupGrid);
    Zeichnen();
}

void MainWindow::Image1_Click() {
    state_.undoAvailable = 1;
    transposeWithAspect(state_.cellGrid, state_.backupGrid, state_.isPortrait());
    Zeichnen();
}

void MainWindow::Größe_Click() {
    state_.undoAvailable = 1;
    resizeToMarker(state_.cellGrid, state_.backupGrid);
    Zeichnen();
}

void MainWindow::Rückgängig_Click() {
    if (state_.undoAvailable == 0) return;
    undoFromBackup(state_.cellGrid, state_.backupGrid);
    Zeichnen();
    state_.undoAvailable = 0;
}

// ---------------------------------------------------------------- saving

bool MainWindow::speichern(std::string* error) {
    const PackedFile packed = packedFile(state_.cellGrid, state_.header.pageFormat[0],
                                         state_.header.nameTag.value_or(FixedText<13>{}));
    state_.rowBytes = packed.extent.rowBytes;
    state_.rowCount = packed.extent.rowCount;
    setReadout(readoutText(packed.extent.rowBytes, packed.extent.rowCount));
    state_.header.headerText = packed.header;
    const WriteResult written = writeFileAtomically(state_.fileName, packed.bytes);
    if (!written.ok) {
        if (error != nullptr) *error = written.error;
        return false;
    }
    state_.isModified = 0;
    return true;
}

void MainWindow::reportSaveFailure(const std::string& reason) {
    platform_.showMessage(text::saveFailedTitle, std::string(text::saveFailed) + " " +
                                                     state_.fileName + " (" + reason + ")");
}

void MainWindow::Command4_Click() {
    if (state_.header.headerText.isBlank()) {
        Command5_Click();
        return;
    }
    std::string reason;
    if (!speichern(&reason)) reportSaveFailure(reason);
}

void MainWindow::Command5_Click() {
    for (;;) {
        dialogFilterIndex_ = 1;
        const auto path = platform_.fileDialog(DialogMode::Save, text::saveFilter, dialogName_,
                                               dialogFilterIndex_);
        if (!path) return;
        dialogName_ = *path;
        if (regularFileExists(*path) &&
            !platform_.askYesNo(text::questionTitle, text::askOverwrite)) {
            continue;
        }
        state_.fileName = *path;
        const auto baseName = saveBaseName(*path);
        if (!baseName) return;
        setCaption(std::string(text::captionPrefix) + *baseName);
        state_.header.nameTag = composeNameTag(*baseName, platform_.todayDate());
        std::string reason;
        if (!speichern(&reason)) reportSaveFailure(reason);
        return;
    }
}

// ---------------------------------------------------------------- new, end

void MainWindow::Command7_Click() {
    if (state_.isModified == 1 && platform_.askYesNo(text::questionTitle, text::askSaveBeforeNew)) {
        Command4_Click();
    }
    state_.cellGrid.fill(penWhite);
    Zeichnen();
    state_.isModified = 0;
}

void MainWindow::beenden_Click() {
    if (state_.isModified == 1 && platform_.askYesNo(text::questionTitle, text::askSaveChanges)) {
        Command4_Click();
    }
    endProgram();
}

// The title bar's close button offers to save like "Ende", so closing the
// window never drops changes unasked.
void MainWindow::closeRequested() { beenden_Click(); }

void MainWindow::endProgram() {
    ended_ = true;
    platform_.programEnded();
}

// ---------------------------------------------------------------- loading

void MainWindow::Command3_Click() {
    if (state_.isModified == 1 && platform_.askYesNo(text::questionTitle, text::askSaveChanges)) {
        Command4_Click();
    }
    // Only the filter list is set: the entry last chosen carries over.
    const auto path =
        platform_.fileDialog(DialogMode::Open, text::openFilter, dialogName_, dialogFilterIndex_);
    if (!path) return;
    dialogName_ = *path;
    const std::string extension = lastThree(*path);
    const bool packed = extension == "zil";
    const bool lineRecords = extension == "mok" || extension == "vup" || extension == "tib";
    const bool scaled = extension == "qel";
    const bool bmp = extension == "bmp";
    if (!packed && !lineRecords && !scaled && !bmp) {
        // Refused outright: such a file must never become the target of a save.
        platform_.showMessage(text::loadRefusedTitle,
                              std::string(text::unknownExtension) + " " + *path);
        return;
    }
    const std::string previousFileName = state_.fileName;
    state_.fileName = *path;
    RecordFile file;
    Record record{};
    if (!file.open(*path) || !file.read(1, record)) {
        state_.fileName = previousFileName;  // nothing was read: keep the old save target
        return;
    }
    if (bmp) {
        importMonochromeBmp(file, record, previousFileName);
        return;
    }
    takeHeader(record);
    if (state_.isPortrait()) {
        portrait_Click();
    } else {
        Landschaft_Click();
    }
    ReadOutcome outcome = ReadOutcome::Completed;
    const bool portrait = state_.isPortrait();
    if (packed) {
        outcome = readPackedRecords(file, 8 * state_.rowBytes, state_.cellGrid);
    } else {
        // A later save writes a packed file beside the old one.
        state_.fileName = withLastThreeReplaced(state_.fileName, "zil");
        outcome = lineRecords ? readLineRecords(file, portrait, state_.cellGrid)
                              : readScaledRecords(file, portrait, state_.rowBytes, state_.rowCount,
                                                  state_.cellGrid);
    }
    if (outcome != ReadOutcome::Completed) {
        // Part of the file may be in the grid now: a plain save must neither
        // overwrite the source with it nor the previous file, so it asks for a name.
        state_.fileName = previousFileName;
        state_.header.headerText.assign("");
        return;
    }
    file.close();
    Zeichnen();
    state_.isModified = 0;
}

void MainWindow::takeHeader(const Record& record) {
    const std::string bytes(record.begin(), record.end());
    state_.header.headerText.assign(bytes);
    state_.rowBytes = record[0];
    state_.rowCount = record[1];
    state_.header.pageFormat.assign(bytes.substr(2, 1));
    const FixedText<13> tag(bytes.substr(3));
    state_.header.nameTag = tag;
    setCaption(std::string(text::captionPrefix) + latin1ToUtf8(bytes.substr(4, 9)) +
               nameTagDateText(tag));
}

void MainWindow::printOnCanvas(std::string_view line) {
    canvas_.printLine(line);
    platform_.canvasTextPrinted(line);
}

void MainWindow::importMonochromeBmp(RecordFile& file, const Record& record1,
                                     const std::string& previousFileName) {
    const BmpHeaderResult header = checkBmpHeader(file, record1);
    if (header.check != BmpCheck::Ok) {
        if (header.check == BmpCheck::NotBmp) {
            canvas_.clear();
            printOnCanvas(text::bmpNotBmp);
        } else if (header.check == BmpCheck::NotMonochrome) {
            canvas_.clear();
            printOnCanvas(text::bmpNotMonochrome);
            printOnCanvas(text::bmpChangeElsewhere);
        }
        // A rejected file never becomes the target of a later save.
        state_.fileName = previousFileName;
        return;
    }
    const bool landscape = bmpWantsLandscape(header.layout);
    if (landscape) {
        state_.header.pageFormat.assign("Q");
        Landschaft_Click();
    } else {
        state_.header.pageFormat.assign("H");
        portrait_Click();
    }
    const BmpScale scale = bmpScale(header.layout, landscape, state_.geometry.rowLimit);
    presetBmpCounters(state_.cellGrid);
    const BmpStreamOutcome outcome =
        countBmpBits(file, header.layout, scale, state_.geometry.columnLimit, state_.cellGrid);
    if (outcome != BmpStreamOutcome::Completed) {
        // The grid holds raw counters now: neither the image nor the previous
        // file may be overwritten with it by a plain save.
        state_.fileName = previousFileName;
        state_.header.headerText.assign("");
        return;
    }
    file.close();
    setCaption(std::string(text::captionPrefix) + state_.fileName);
    applyBmpThreshold(state_.cellGrid, scale.threshold);
    trimToOrigin(state_.cellGrid);
    Zeichnen();  // trimToOrigin redraws when it moves; the picture shows in every case
    dialogName_ = withLastThreeReplaced(state_.fileName, "zil");
    state_.header.headerText.assign("");
    state_.isModified = 1;
}

}  // namespace zil
