// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/picture_load.h"

#include <cerrno>

#include "files/decode_progress.h"
#include "files/image_import.h"
#include "files/record_file.h"
#include "files/save_naming.h"

namespace zil {
namespace {

// The reason a message gives for a file that could not be opened or read.
Reason reasonOfFileError(const FileError& error) {
    // A non-regular file carries no errno, so it is caught before the switch. Any other non-system
    // error reaches the switch as 0 and reads as plainly unreadable.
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
            // Any other errno is kept in the reason. For example, EIO gives Unreadable with EIO
            // attached.
            return Reason{TextId::Unreadable, error.number};
    }
}

// systemError repeats the errno only for system errors. A non-regular file gives 0 there.
LoadFailed fileFailure(LoadFailure failure, const FileError& error) {
    return {failure, reasonOfFileError(error),
            error.kind == FileError::Kind::System ? error.number : 0};
}

// A decoder or reader failure after the open brings no errno of its own, so it is reported as EIO.
LoadFailed readFailure() { return fileFailure(LoadFailure::ReadFailed, FileError::system(EIO)); }

// Decodes the image into sink: the outcome when that failed, else nothing
// and loaded holds all but the page format and the cells. Nothing of it
// counts unless the decoder ended well and the file held a pixel row.
std::optional<LoadOutcome> decodeInto(RecordFile& file, PictureKind kind, const std::string& path,
                                      PixelSink& sink, Progress& watcher, PictureLoaded& loaded) {
    // DecodeProgress wraps the caller's watcher. The decoder reports rows and checks for a cancel
    // through it, and its row count is read once the switch is passed.
    DecodeProgress progress(watcher);
    switch (pictureKindRow(kind).imageDecoder(file, sink, progress)) {
        case ImageDecode::Ok:
            break;
        case ImageDecode::NotBmp:
            // Both BMP refusals return lines for the canvas, not a failure with a reason.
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
    // A decoder may end Ok for a file that stopped before its first row, so zero rows is refused
    // here.
    if (progress.rows() == 0) {
        return LoadFailed{LoadFailure::ImageEmpty, Reason{TextId::ImageNoPixels, 0}, 0};
    }
    loaded.kind = kind;
    loaded.title = path;
    loaded.fileName = path;
    // An image with fewer rows than its header promised still loads. For example, 120 rows read of
    // 480 are recorded as RowsRead{120, 480}.
    if (!progress.complete()) loaded.cutShort = RowsRead{progress.rows(), progress.height()};
    return std::nullopt;
}

// An image fitted to the page and placed as the options say.
LoadOutcome readImage(RecordFile& file, PictureKind kind, const std::string& path,
                      const ImportOptions& options, Progress& watcher) {
    // CellTally is the sink: it gathers the decoded pixels into cells under the options. Its fit
    // then gives the page format.
    CellTally tally(options);
    PictureLoaded loaded;
    if (auto failed = decodeInto(file, kind, path, tally, watcher, loaded)) return *failed;
    loaded.format = tally.fit().format;
    loaded.grid = tally.cells();
    // The placement needs the format's geometry, so the format must be set first.
    placeImportedCells(loaded.grid, options, geometryOf(loaded.format), tally.areaRows(),
                       tally.areaColumns());
    return loaded;
}

LoadOutcome readRecords(RecordFile& file, const Record& record1, PictureKind kind,
                        const std::string& path) {
    PictureLoaded loaded;
    loaded.kind = kind;
    // A clean page: what was drawn before never mixes into the picture read.
    loaded.grid.fill(penWhite);
    // header refers into loaded.header, which lives until the return, so it stays valid through
    // the reader call.
    const StoredHeader& header = loaded.header.emplace(takeHeader(record1));
    loaded.title = nameTagTitle(header.nameTag);
    loaded.format = header.pageFormat;
    switch (pictureKindRow(kind).recordReader(file, header, loaded.grid)) {
        case ReadOutcome::Completed:
            break;
        case ReadOutcome::InvalidHeader:
            // Every reader's InvalidHeader gets the same text, the one for an empty scaled header.
            return LoadFailed{LoadFailure::InvalidHeader, Reason{TextId::ScaledHeaderEmpty, 0}, 0};
        case ReadOutcome::ReadFailed:
            return readFailure();
    }
    // Only a packed file keeps its own path for a plain save. The other record kinds save under
    // the name packedNameFor gives.
    loaded.fileName = kind == PictureKind::Packed ? path : packedNameFor(path);
    return loaded;
}

}  // namespace

LoadOutcome readPicture(const std::filesystem::path& path, Progress& progress) {
    const auto kind = pictureKindOf(path.string());
    // A name with no known extension is never opened.
    if (!kind) return KindUnknown{};
    return readPicture(path, *kind, progress);
}

LoadOutcome readPicture(const std::filesystem::path& path, PictureKind kind, Progress& progress) {
    return readPicture(path, kind, ImportOptions{}, progress);
}

namespace {

// Opens the file and reads its first record.
Result<void, LoadFailed> openPicture(const std::string& name, RecordFile& file, Record& record1) {
    if (const auto opened = file.open(name); !opened) {
        return Unexpected(fileFailure(LoadFailure::OpenFailed, opened.error()));
    }
    // errno is cleared first, so a failed read that leaves errno untouched is reported as EIO and
    // not as a stale number.
    errno = 0;
    // A short first record still succeeds here: read zero-fills it and sets atEnd, so even an
    // empty file reaches its reader.
    if (!file.read(1, record1)) {
        return Unexpected(
            fileFailure(LoadFailure::OpenFailed, FileError::system(errno != 0 ? errno : EIO)));
    }
    return {};
}

}  // namespace

LoadOutcome readPicture(const std::filesystem::path& path, PictureKind kind,
                        const ImportOptions& options, Progress& progress) {
    const std::string name = path.string();
    RecordFile file;
    Record record1{};
    if (const auto opened = openPicture(name, file, record1); !opened) return opened.error();
    // record1 is read for every kind, so opening fails the same way for all. An image's decoder
    // does not get it.
    if (isImageKind(kind)) return readImage(file, kind, name, options, progress);
    return readRecords(file, record1, kind, name);
}

ImageForImport readImageForImport(const std::filesystem::path& path, PictureKind kind,
                                  Progress& progress) {
    ImageForImport image;
    const std::string name = path.string();
    RecordFile file;
    Record record1{};
    if (const auto opened = openPicture(name, file, record1); !opened) {
        image.outcome = opened.error();
        return image;
    }
    // The preview is the sink here in place of a CellTally, so cells for any options can be made
    // later without reading the file again.
    auto preview = std::make_shared<ImportPreview>();
    PictureLoaded loaded;
    // On any failure the preview is dropped and image.preview stays empty, which outcomeFor takes
    // as the outcome unchanged.
    if (auto failed = decodeInto(file, kind, name, *preview, progress, loaded)) {
        image.outcome = *failed;
        return image;
    }
    image.outcome = std::move(loaded);
    image.preview = std::move(preview);
    return image;
}

LoadOutcome ImageForImport::outcomeFor(const ImportOptions& options) const {
    if (!preview) return outcome;
    // As readImageForImport builds it, a preview is set only together with a PictureLoaded
    // outcome, so this get does not throw.
    PictureLoaded loaded = std::get<PictureLoaded>(outcome);
    // Each call copies the stored load and sets only format and grid for these options. Kind,
    // title, file name and cutShort carry over.
    loaded.format = preview->format(options);
    loaded.grid = preview->cells(options);
    return loaded;
}

std::optional<Reason> loadFailureReason(const LoadOutcome& outcome) {
    // Only LoadFailed carries a reason.
    if (const auto* failed = std::get_if<LoadFailed>(&outcome)) return failed->reason;
    return std::nullopt;
}

}  // namespace zil
