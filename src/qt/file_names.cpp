// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/file_names.h"

#include <dirent.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <memory>

namespace zil::qt {
namespace {

bool exists(const QByteArray& path) {
    struct stat st {};
    return ::lstat(path.constData(), &st) == 0;
}

// The one entry of folder whose shown name is `shown`; empty when none or
// several are.
QByteArray entryShownAs(const QByteArray& folder, const QString& shown) {
    const std::unique_ptr<DIR, int (*)(DIR*)> entries(
        ::opendir(folder.isEmpty() ? "." : folder.constData()), &::closedir);
    if (!entries) return {};
    QByteArray found;
    int matches = 0;
    while (const dirent* entry = ::readdir(entries.get())) {
        const QByteArray name(entry->d_name);
        if (QFile::decodeName(name) == shown) {
            found = name;
            ++matches;
        }
    }
    return matches == 1 ? found : QByteArray();
}

}  // namespace

QByteArray fileSystemPath(const QString& path) {
    QByteArray encoded = QFile::encodeName(path);
    if (path.isEmpty() || exists(encoded)) return encoded;
    // Component by component: an existing name as encoded, else the entry
    // shown with that text, else (a new file) as encoded.
    const QStringList parts = path.split(u'/');
    QByteArray built;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        if (i > 0) built += '/';
        if (part.isEmpty()) continue;
        QByteArray name = QFile::encodeName(part);
        if (!exists(built + name)) {
            const QByteArray shown = entryShownAs(built.isEmpty() ? QByteArray(".") : built, part);
            if (!shown.isEmpty()) name = shown;
        }
        built += name;
    }
    return built;
}

QByteArray localFilePath(const QUrl& url) {
    if (!url.isLocalFile()) return {};
    return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
}

QByteArray absolutePath(const QByteArray& path) {
    if (path.startsWith('/')) return path;
    return QFile::encodeName(QDir::currentPath()) + '/' + path;
}

QString shownPath(std::string_view path) {
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

}  // namespace zil::qt
