// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/system_clipboard.h"

#include <QImage>
#include <QStringList>
#include <algorithm>
#include <span>

#include "export/block_image.h"
#include "files/clipboard_cells.h"

namespace zil::qt {
namespace {

const QString& ownType() {
    // Built once, on the first call, from kCellsMimeType.
    static const QString type = QString::fromLatin1(kCellsMimeType);
    return type;
}

// The image a clipboard offers: Qt's own image first, else the bytes of the
// first image type Qt can decode.
QImage offeredImage(const QMimeData* data) {
    if (data->hasImage()) {
        QImage image = qvariant_cast<QImage>(data->imageData());
        if (!image.isNull()) return image;
    }
    // Types are tried in the order the clipboard lists them. Types outside "image/" are skipped,
    // and the first one that decodes wins.
    for (const QString& type : data->formats()) {
        if (!type.startsWith(QLatin1String("image/"))) continue;
        QImage image = QImage::fromData(data->data(type));
        if (!image.isNull()) return image;
    }
    return {};
}

}  // namespace

std::unique_ptr<QMimeData> mimeDataForCells(const CellBlock& block, PageFormat format) {
    auto data = std::make_unique<QMimeData>();
    const std::vector<std::uint8_t> own = encodeCellsPayload(block);
    // The own form is always offered. The PNG is added only when encodeBlockPng returns one.
    data->setData(ownType(), QByteArray(reinterpret_cast<const char*>(own.data()),
                                        static_cast<qsizetype>(own.size())));
    if (const std::optional<std::vector<std::uint8_t>> png = encodeBlockPng(block, format)) {
        data->setData(QStringLiteral("image/png"),
                      QByteArray(reinterpret_cast<const char*>(png->data()),
                                 static_cast<qsizetype>(png->size())));
    }
    return data;
}

ClipboardOffer cellsFromMimeData(const QMimeData* data, PageFormat format) {
    ClipboardOffer offer;
    if (data == nullptr) return offer;
    // The order is own form, then image, then text. An own form that fails to decode falls through
    // to the image.
    if (data->hasFormat(ownType())) {
        const QByteArray bytes = data->data(ownType());
        offer.block =
            decodeCellsPayload(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                         static_cast<std::size_t>(bytes.size())));
        if (offer.block) return offer;
    }
    const QImage image = offeredImage(data);
    if (!image.isNull()) {
        // Converted to RGBA8888 so that imageBlock reads four bytes per pixel, with rows
        // bytesPerLine apart. rgba stays alive while imageBlock reads its bits.
        const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
        offer.block =
            imageBlock(rgba.width(), rgba.height(), rgba.constBits(), rgba.bytesPerLine(), format);
        if (offer.block) return offer;
    }
    // Reached only when neither form gave a block.
    offer.textOnly = data->hasText();
    return offer;
}

bool offersAnything(const QMimeData* data) {
    if (data == nullptr) return false;
    // A check that decodes nothing: any "image/" type counts even if it would not decode, so a
    // paste may still find nothing usable.
    if (data->hasFormat(ownType()) || data->hasImage() || data->hasText()) return true;
    const QStringList types = data->formats();
    return std::any_of(types.cbegin(), types.cend(), [](const QString& type) {
        return type.startsWith(QLatin1String("image/"));
    });
}

}  // namespace zil::qt
