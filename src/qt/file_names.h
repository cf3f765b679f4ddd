// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// File names between Qt and the core. The core takes a path as the bytes the
// file system holds; Qt holds it as text, which cannot keep a name that is
// not valid in the system's encoding (a Latin-1 "Gr\xf6\xdfe.mok" under a UTF-8
// locale shows with replacement characters). These keep the bytes.

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <string_view>

namespace zil::qt {

// The bytes of a path that Qt shows as text. Where its encoding names no
// existing entry, each folder is searched for the one entry whose shown
// name the text holds, so that a name Qt could only show (a dialog's
// choice) still finds its file.
QByteArray fileSystemPath(const QString& path);

// The bytes of a local file URL's path, from its percent-encoding: a drop
// carries the name exactly. Empty for anything but a local file.
QByteArray localFilePath(const QUrl& url);

// A path's bytes made absolute against the current folder.
QByteArray absolutePath(const QByteArray& path);

// Text to show for a path's bytes.
QString shownPath(std::string_view path);

}  // namespace zil::qt
