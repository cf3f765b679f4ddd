// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/picture_load.h"

#include <cerrno>

#include "files/decode_progress.h"
#include "files/image_import.h"
#include "files/record_file.h"
#include "files/save_naming.h"
#include "ops/shift.h"

namespace zil {
namespace {

// The reason a message gives for a file that could not be opened or read.
Reason reasonOfFileError(const FileError& error) {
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

LoadFailed fileFailure(LoadFailure failure, const FileError& error) {
    return {failure, reasonOfFileError(error),
            error.kind == FileError::Kind::System ? error.number : 0};
}

LoadFailed readFailure() { return fileFailure(LoadFailure::ReadFailed, FileError::system(EIO)); }

// An image fitted to the page, trimmed to the top-left corner. Nothing of it
// counts unless the decoder ended well and the file held a pixel row.
LoadOutcome readImage(RecordFile& file, PictureKind kind, const std::string& path,
                      Progress& watcher) {
    CellTally tally;
    DecodeProgress progress(watcher);
    switch (pictureKindRow(kind).imageDecoder(file, tally, progress)) {
        case ImageDecode::Ok:
            break;
        case ImageDecode::NotBmp:
            return RefusedOnCanvas{{TextId::BmpNotBmp}};
        case ImageDecode::Unsupported:
            return RefusedOnCanvas{{TextId::BmpNotMonochrome, TextId::BmpChangeElsewhere}};
        case ImageDecode::TooLarge:
            return LoadFailed{LoadFailure::ImageTooLarge, Reason{TextId::ImageTooLarge, 0}, 0};
        case ImageDecode::Refused:
            return LoadFailed{LoadFailure::ImageRefused, Reason{TextId::ImageRefused, 0}, 0};
        case ImageDecode::ReadFailed:
            return readFailure();
        case ImageDecode::Cancelled:
            return LoadCancelled{};
    }
    if (progress.rows() == 0) {
        return LoadFailed{LoadFailure::ImageEmpty, Reason{TextId::ImageNoPixels, 0}, 0};
    }
    PictureLoaded loaded;
    loaded.kind = kind;
    loaded.format = tally.fit().format;
    loaded.grid = tally.cells();
    trimToOrigin(loaded.grid);
    loaded.title = path;
    loaded.fileName = path;
    if (!progress.complete()) loaded.cutShort = RowsRead{progress.rows(), progress.height()};
    return loaded;
}

LoadOutcome readRecords(RecordFile& file, const Record& record1, PictureKind kind,
                        const std::string& path) {
    PictureLoaded loaded;
    loaded.kind = kind;
    // A clean page: what was drawn before never mixes into the picture read.
    loaded.grid.fill(penWhite);
    const StoredHeader& header = loaded.header.emplace(takeHeader(record1));
    loaded.title = nameTagTitle(header.nameTag);
    loaded.format = header.pageFormat;
    switch (pictureKindRow(kind).recordReader(file, header, loaded.grid)) {
        case ReadOutcome::Completed:
            break;
        case ReadOutcome::InvalidHeader:
            return LoadFailed{LoadFailure::InvalidHeader, Reason{TextId::ScaledHeaderEmpty, 0}, 0};
        case ReadOutcome::ReadFailed:
            return readFailure();
    }
    loaded.fileName = kind == PictureKind::Packed ? path : packedNameFor(path);
    return loaded;
}

}  // namespace

LoadOutcome readPicture(const std::filesystem::path& path, Progress& progress) {
    const auto kind = pictureKindOf(path.string());
    if (!kind) return KindUnknown{};
    return readPicture(path, *kind, progress);
}

LoadOutcome readPicture(const std::filesystem::path& path, PictureKind kind, Progress& progress) {
    const std::string name = path.string();
    RecordFile file;
    if (!file.open(name)) return fileFailure(LoadFailure::OpenFailed, file.openError());
    Record record1{};
    errno = 0;
    if (!file.read(1, record1)) {
        return fileFailure(LoadFailure::OpenFailed, FileError::system(errno != 0 ? errno : EIO));
    }
    if (isImageKind(kind)) return readImage(file, kind, name, progress);
    return readRecords(file, record1, kind, name);
}

std::optional<Reason> loadFailureReason(const LoadOutcome& outcome) {
    if (const auto* failed = std::get_if<LoadFailed>(&outcome)) return failed->reason;
    return std::nullopt;
}

}  // namespace zil
