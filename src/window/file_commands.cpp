// SPDX-License-Identifier: GPL-3.0-or-later
// The load command ("Bild laden", the program's file argument, a dropped
// file): the file is read whole into an outcome of its own, on the
// platform's worker while the window waits, and only a load that completed
// replaces the picture, its page format, caption, file name and history, in
// one step. Anything else leaves them as they were.

#include <type_traits>
#include <variant>

#include "files/image_import.h"
#include "files/save_naming.h"
#include "window/main_window.h"
#include "window/ui_texts.h"

namespace zil {

void MainWindow::Command3_Click() {
    if (!offerToSave(TextId::AskSaveChanges)) return;
    const auto path = chooseFileToLoad();
    if (!path) return;
    loadChosenFile(*path);
}

void MainWindow::loadFile(const std::string& path) {
    if (ended_) return;
    endGestures();
    finishSelection();
    loadChosenFile(path);
}

void MainWindow::fileDropped(const std::string& path) {
    if (ended_) return;
    endGestures();
    finishSelection();
    if (!offerToSave(TextId::AskSaveChanges)) return;
    loadChosenFile(path);
}

std::optional<std::string> MainWindow::chooseFileToLoad() {
    // Only the filter list is set: the entry last chosen carries over.
    auto path =
        platform_.fileDialog(DialogMode::Open, TextId::OpenFilter, dialogName_, dialogFilterIndex_);
    if (path) dialogName_ = *path;
    return path;
}

// What the load does with the file chosen in its dialog, or given to the
// program or dropped on the window in its place.
void MainWindow::loadChosenFile(const std::string& path) {
    // The dialog proposes the file last loaded, however it came.
    dialogName_ = path;
    const auto refuseKind = [&] {
        // Refused outright: such a file must never become the target of a save.
        platform_.showMessage({TextId::LoadTitle,
                               TextId::UnknownExtension,
                               path,
                               std::nullopt,
                               {extensionList(KindGroup::All)}});
    };
    if (!pictureKindOf(path)) {
        refuseKind();
        return;
    }
    // An image is decoded once, then taken over by the options the user
    // chooses on a preview of it.
    const bool image = isImageKind(*pictureKindOf(path));
    LoadOutcome outcome = LoadCancelled{};
    ImageForImport forImport;
    platform_.runLong(TextId::LoadTitle, [&](Progress& progress) {
        if (image) {
            forImport = readImageForImport(path, *pictureKindOf(path), progress);
        } else {
            outcome = readPicture(path, progress);
        }
    });
    if (image) outcome = chooseImport(forImport);
    std::visit(
        [&](const auto& result) {
            using Result = std::decay_t<decltype(result)>;
            if constexpr (std::is_same_v<Result, PictureLoaded>) {
                applyLoad(result);
                platform_.pictureLoaded(path);
                if (result.cutShort) {
                    platform_.showMessage({TextId::LoadTitle,
                                           TextId::ImageIncomplete,
                                           path,
                                           Reason{TextId::RowsMissing, 0},
                                           {std::to_string(result.cutShort->read),
                                            std::to_string(result.cutShort->of)}});
                }
            } else if constexpr (std::is_same_v<Result, KindUnknown>) {
                refuseKind();
            } else if constexpr (std::is_same_v<Result, RefusedOnCanvas>) {
                canvas_.clear();
                for (const TextId line : result.canvasLines) printOnCanvas(line);
            } else if constexpr (std::is_same_v<Result, LoadFailed>) {
                platform_.showMessage({TextId::LoadTitle, TextId::LoadFailed, path, result.reason});
            } else {
                static_assert(std::is_same_v<Result, LoadCancelled>);  // nothing changes
            }
        },
        outcome);
}

// A decoded image as the options the platform asks for take it; without
// options (the user cancelled) the load changes nothing.
LoadOutcome MainWindow::chooseImport(const ImageForImport& image) {
    if (!image.preview) return image.outcome;
    const auto options = platform_.chooseImportOptions([&image](const ImportOptions& o) {
        return ImportPicture{image.preview->format(o), image.preview->cells(o)};
    });
    if (!options) return LoadCancelled{};
    return image.outcomeFor(*options);
}

// The one step that takes a completed load over. fileName changes only here:
// a file that was not read whole becomes the target of no save.
void MainWindow::applyLoad(const PictureLoaded& loaded) {
    setPageFormat(loaded.format);
    state_.cellGrid = loaded.grid;
    state_.fileName = loaded.fileName;
    // Undo never reaches back into another picture.
    history_.clear();
    historyChanged();
    setCaption(std::string(text::captionPrefix) + loaded.title);
    redraw();
    if (loaded.header) {
        const StoredHeader& header = *loaded.header;
        state_.header.headerText = header.text;
        state_.rowBytes = header.rowBytes;
        state_.rowCount = header.rowCount;
        state_.header.nameTag = header.nameTag;
        // A picture read from another kind is saved beside it under a name
        // that another picture may already have.
        confirmDerivedName_ = loaded.kind != PictureKind::Packed;
        markModified(false);
        markSaved(true);
        return;
    }
    // An imported image: a plain save asks for a name and proposes it as zil.
    dialogName_ = zilNameFor(state_.fileName);
    state_.header.headerText.assign("");
    markModified(true);
    markSaved(false);
}

void MainWindow::printOnCanvas(TextId id) {
    // In the language the window shows: the canvas draws the words themselves.
    const std::string line = platform_.canvasLine(id);
    canvas_.printLine(line);
    platform_.canvasTextPrinted(line);
}

}  // namespace zil
