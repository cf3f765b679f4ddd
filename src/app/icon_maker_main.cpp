// SPDX-License-Identifier: GPL-3.0-or-later
// zil_icons: a build step, not installed. Writes the window's drawn icon as
// the PNGs and the SVG of an icon theme, all from the one drawing function.
//
//   zil_icons OUTDIR NAME SIZE...   -> OUTDIR/SIZExSIZE/apps/NAME.png for each
//                                      SIZE, OUTDIR/scalable/apps/NAME.svg

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <cstdio>

#include "qt/pictures.h"

namespace {

constexpr int kSvgSide = 32;  // the drawing's own grid

bool writePng(const QString& dir, const QString& name, int side) {
    const QString folder = QStringLiteral("%1/%2x%2/apps").arg(dir).arg(side);
    QImage image(side, side, QImage::Format_ARGB32);
    QPainter p(&image);
    zil::qt::paintWindowIcon(p, side);
    p.end();
    return QDir().mkpath(folder) && image.save(QStringLiteral("%1/%2.png").arg(folder, name));
}

bool writeSvg(const QString& dir, const QString& name) {
    const QString folder = dir + QStringLiteral("/scalable/apps");
    if (!QDir().mkpath(folder)) return false;
    QSvgGenerator svg;
    svg.setFileName(QStringLiteral("%1/%2.svg").arg(folder, name));
    svg.setSize(QSize(kSvgSide, kSvgSide));
    svg.setViewBox(QRect(0, 0, kSvgSide, kSvgSide));
    svg.setTitle(name);
    QPainter p;
    if (!p.begin(&svg)) return false;
    zil::qt::paintWindowIcon(p, kSvgSide);
    return p.end();
}

}  // namespace

int main(int argc, char* argv[]) {
    // Images and SVG need no display: no application object.
    QStringList args;
    for (int i = 0; i < argc; ++i) args.append(QString::fromLocal8Bit(argv[i]));
    if (args.size() < 4) {
        std::fputs("usage: zil_icons OUTDIR NAME SIZE...\n", stderr);
        return 2;
    }
    const QString& dir = args[1];
    const QString& name = args[2];
    for (qsizetype i = 3; i < args.size(); ++i) {
        bool ok = false;
        const int side = args[i].toInt(&ok);
        if (!ok || side < 1 || !writePng(dir, name, side)) {
            std::fprintf(stderr, "zil_icons: cannot write the %s icon\n", qPrintable(args[i]));
            return 1;
        }
    }
    if (!writeSvg(dir, name)) {
        std::fputs("zil_icons: cannot write the SVG icon\n", stderr);
        return 1;
    }
    return 0;
}
