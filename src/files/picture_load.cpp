// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/picture_load.h"

#include <cerrno>

#include "files/image_import.h"
#include "files/line_records.h"
#include "files/record_file.h"
#include "ops/shift.h"

namespace zil {
namespace {

ImageDecode decodeImage(PictureKind kind, RecordFile& file, PixelSink& sink) {
    switch (kind) {
        case PictureKind::Png:
            return decodePng(file, sink);
        case PictureKind::Jpeg:
            return decodeJpeg(file, sink);
        case PictureKind::Gif:
            return decodeGif(file, sink);
        case PictureKind::Netpbm:
            return decodeNetpbm(file, sink);
        default:
            return decodeBmp(file, sink);
    }
}

// An image fitted to the page, trimmed to the top-left corner. Nothing of it
// counts unless it was decoded to the end of what the file holds.
void readImage(RecordFile& file, PictureKind kind, const std::string& path, LoadOutcome& outcome) {
    CellTally tally;
    switch (decodeImage(kind, file, tally)) {
        case ImageDecode::Ok:
            break;
        case ImageDecode::NotBmp:
            outcome.status = LoadStatus::Rejected;
            outcome.failure = LoadFailure::NotBmp;
            outcome.canvasLines = {TextId::BmpNotBmp};
            return;
        case ImageDecode::Unsupported:
            outcome.status = LoadStatus::Rejected;
            outcome.failure = LoadFailure::BmpUnsupported;
            outcome.canvasLines = {TextId::BmpNotMonochrome, TextId::BmpChangeElsewhere};
            return;
        case ImageDecode::TooLarge:
            outcome.failure = LoadFailure::ImageTooLarge;
            return;
        case ImageDecode::Refused:
            outcome.failure = LoadFailure::ImageRefused;
            return;
        case ImageDecode::ReadFailed:
            outcome.failure = LoadFailure::ReadFailed;
            outcome.openError = FileError::system(EIO);
            return;
    }
    outcome.format = tally.fit().format;
    outcome.grid = tally.cells();
    trimToOrigin(outcome.grid);
    outcome.status = LoadStatus::Completed;
    outcome.title = path;
    outcome.fileName = path;
}

void readRecords(RecordFile& file, const Record& record1, PictureKind kind, const std::string& path,
                 LoadOutcome& outcome) {
    const StoredHeader& header = outcome.header.emplace(takeHeader(record1));
    outcome.title = nameTagTitle(header.nameTag);
    outcome.format = header.pageFormat;
    ReadOutcome read = ReadOutcome::Completed;
    switch (kind) {
        case PictureKind::Packed:
            read = readPackedRecords(file, 8 * header.rowBytes, outcome.grid);
            break;
        case PictureKind::LineRecords:
            read = readLineRecords(file, header.pageFormat, outcome.grid);
            break;
        case PictureKind::Scaled:
            read = readScaledRecords(file, header.pageFormat, header.rowBytes, header.rowCount,
                                     outcome.grid);
            break;
        default:
            break;  // the images are read by readImage
    }
    if (read == ReadOutcome::InvalidHeader) {
        // Refused before a cell is decoded: the load changes nothing.
        outcome.status = LoadStatus::Unread;
        outcome.failure = LoadFailure::InvalidHeader;
        outcome.header.reset();
        outcome.format.reset();
        return;
    }
    if (read != ReadOutcome::Completed) {
        outcome.status = LoadStatus::Incomplete;
        outcome.failure = LoadFailure::ReadFailed;
        return;
    }
    outcome.status = LoadStatus::Completed;
    outcome.fileName = kind == PictureKind::Packed ? path : packedNameFor(path);
}

}  // namespace

LoadOutcome readPicture(const std::filesystem::path& path) {
    const auto kind = pictureKindOf(path.string());
    if (!kind) {
        LoadOutcome outcome;
        outcome.failure = LoadFailure::UnknownKind;
        return outcome;
    }
    return readPicture(path, *kind);
}

LoadOutcome readPicture(const std::filesystem::path& path, PictureKind kind) {
    LoadOutcome outcome;
    const std::string name = path.string();
    outcome.kind = kind;
    RecordFile file;
    Record record1{};
    if (!file.open(name)) {
        outcome.failure = LoadFailure::OpenFailed;
        outcome.openError = file.openError();
        return outcome;
    }
    errno = 0;
    if (!file.read(1, record1)) {
        outcome.failure = LoadFailure::OpenFailed;
        outcome.openError = FileError::system(errno != 0 ? errno : EIO);
        return outcome;
    }
    // Every load starts from a clean page: what was drawn before never mixes
    // into the picture read.
    outcome.grid.fill(penWhite);
    if (isImageKind(*outcome.kind)) {
        readImage(file, *outcome.kind, name, outcome);
    } else {
        readRecords(file, record1, *outcome.kind, name, outcome);
    }
    return outcome;
}

std::optional<Reason> loadFailureReason(const LoadOutcome& outcome) {
    switch (outcome.failure) {
        case LoadFailure::None:
        case LoadFailure::UnknownKind:
        case LoadFailure::NotBmp:
        case LoadFailure::BmpUnsupported:
            return std::nullopt;
        case LoadFailure::ImageTooLarge:
            return Reason{TextId::ImageTooLarge, 0};
        case LoadFailure::ImageRefused:
            return Reason{TextId::ImageRefused, 0};
        case LoadFailure::InvalidHeader:
            return Reason{TextId::ScaledHeaderEmpty, 0};
        case LoadFailure::OpenFailed:
        case LoadFailure::ReadFailed:
            break;
    }
    const FileError& error = outcome.openError;
    if (error.kind == FileError::Kind::NotRegularFile) return Reason{TextId::NotRegularFile, 0};
    switch (error.kind == FileError::Kind::System ? error.number : 0) {
        case ENOENT:
            return Reason{TextId::FileMissing, 0};
        case EISDIR:
            return Reason{TextId::IsAFolder, 0};
        case EACCES:
        case EPERM:
            return Reason{TextId::NoReadPermission, 0};
        case 0:
            return Reason{TextId::Unreadable, 0};
        default:
            return Reason{TextId::Unreadable, error.number};
    }
}

}  // namespace zil
