// SPDX-License-Identifier: GPL-3.0-or-later
// Saving and ending: save, save-as, the question before a picture is given
// up, "Bild neu" and "Ende".
#include "canvas/pen.h"
#include "files/atomic_write.h"
#include "files/packed_format.h"
#include "files/save_naming.h"
#include "window/main_window.h"
#include "window/ui_texts.h"

namespace zil {

Result<void> MainWindow::speichern() {
    return writePicture(state_.fileName, state_.header.nameTag.value_or(FixedText<13>{}));
}

// The extent and its readout change whatever happens; the header, like the
// file, only once the file is written.
Result<void> MainWindow::writePicture(const std::string& path, const FixedText<13>& nameTag) {
    const PackedFile packed = packedFile(state_.cellGrid, state_.header.pageFormat, nameTag);
    state_.rowBytes = packed.extent.rowBytes;
    state_.rowCount = packed.extent.rowCount;
    setReadout(readoutText(packed.extent.rowBytes, packed.extent.rowCount));
    const WriteResult written = writeFileAtomically(path, packed.bytes);
    if (!written) return Unexpected(reasonOf(written.error()));
    state_.header.headerText = packed.header;
    markModified(false);
    markSaved(true);
    platform_.pictureSaved(path);
    return {};
}

void MainWindow::reportSaveFailure(const std::string& path, const Reason& reason) {
    platform_.showMessage({TextId::SaveFailedTitle, TextId::SaveFailed, path, reason});
}

void MainWindow::Command4_Click() { save(); }

void MainWindow::Command5_Click() { saveAs(); }

bool MainWindow::save() {
    if (state_.header.headerText.isBlank()) return saveAs();
    // A name a load derived (pic.mok -> pic.zil) may belong to another picture.
    if (confirmDerivedName_ && regularFileExists(state_.fileName) &&
        platform_.askYesNo(TextId::QuestionTitle, TextId::AskOverwrite, QuestionStyle::Overwrite) !=
            Answer::Yes) {
        return saveAs();
    }
    if (const Result<void> saved = speichern(); !saved) {
        reportSaveFailure(state_.fileName, saved.error());
        return false;
    }
    confirmDerivedName_ = false;
    return true;
}

// fileName, the caption and nameTag take the chosen name only once the file
// is written: a save-as that fails leaves the picture where it was.
bool MainWindow::saveAs() {
    for (;;) {
        dialogFilterIndex_ = 1;
        const auto path = platform_.fileDialog(DialogMode::Save, TextId::SaveFilter,
                                               zilNameFor(dialogName_), dialogFilterIndex_);
        if (!path) return false;
        dialogName_ = *path;
        if (regularFileExists(*path) &&
            platform_.askYesNo(TextId::QuestionTitle, TextId::AskOverwrite,
                               QuestionStyle::Overwrite) != Answer::Yes) {
            continue;
        }
        const auto baseName = saveBaseName(*path);
        if (!baseName) {
            reportSaveFailure(*path, Reason{TextId::SaveNameTooShort, 0});
            return false;
        }
        const FixedText<13> nameTag = composeNameTag(*baseName, platform_.todayDate());
        if (const Result<void> written = writePicture(*path, nameTag); !written) {
            reportSaveFailure(*path, written.error());
            return false;
        }
        state_.fileName = *path;
        state_.header.nameTag = nameTag;
        confirmDerivedName_ = false;
        setCaption(std::string(text::captionPrefix) + *baseName);
        return true;
    }
}

// "Ja" saves first and goes on only when the picture was saved; "Nein" goes
// on without saving; Escape or closing the box ends the command here.
bool MainWindow::offerToSave(TextId question) {
    if (!state_.isModified) return true;
    switch (platform_.askYesNo(TextId::QuestionTitle, question, QuestionStyle::SaveFirst)) {
        case Answer::Yes:
            return save();
        case Answer::No:
            return true;
        case Answer::Cancel:
            break;
    }
    return false;
}

// ---------------------------------------------------------------- new, end

void MainWindow::Command7_Click() {
    if (!offerToSave(TextId::AskSaveBeforeNew)) return;
    state_.cellGrid.fill(penWhite);
    redraw();
    markModified(false);
    markSaved(true);
    // A new picture has no file yet: a plain save asks for a name, so that the
    // last picture's file is never overwritten by this one unasked.
    state_.header.headerText.assign("");
    state_.header.nameTag.reset();
    state_.fileName.clear();
    state_.rowBytes = 0;
    state_.rowCount = 0;
    confirmDerivedName_ = false;
    history_.clear();
    historyChanged();
    if (caption_ != kProgramCaption) setCaption(std::string(kProgramCaption));
}

void MainWindow::beenden_Click() {
    if (!offerToSave(TextId::AskSaveChanges)) return;
    endProgram();
}

// The title bar's close button offers to save like "Ende", so closing the
// window never drops changes unasked.
void MainWindow::closeRequested() {
    endGestures();
    finishSelection();
    beenden_Click();
}

void MainWindow::endProgram() {
    ended_ = true;
    platform_.programEnded();
}

}  // namespace zil
