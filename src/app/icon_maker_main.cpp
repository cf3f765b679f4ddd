// SPDX-License-Identifier: GPL-3.0-or-later
// zil_icons: a build step, not installed. Writes the window's drawn icon, and
// the icons of the five picture kinds, as the PNGs and SVGs of an icon theme,
// each from its one drawing function.
//
//   zil_icons OUTDIR NAME SIZE...   -> OUTDIR/SIZExSIZE/apps/NAME.png for each
//                                      SIZE, OUTDIR/scalable/apps/NAME.svg
//   zil_icons --mime OUTDIR SIZE... -> OUTDIR/SIZExSIZE/mimetypes/TYPE.png and
//                                      OUTDIR/scalable/mimetypes/TYPE.svg for
//                                      application-x-zil-picture and the others

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <cstdio>
#include <functional>

#include "qt/pictures.h"

namespace {

constexpr int kSvgSide = 32;  // the drawing's own grid

using Paint = std::function<void(QPainter&, qreal)>;

bool writePng(const QString& dir, const QString& name, int side,
              const Paint& paint = zil::qt::paintWindowIcon, const char* context = "apps") {
    const QString folder =
        QStringLiteral("%1/%2x%2/%3").arg(dir).arg(side).arg(QLatin1String(context));
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    paint(p, side);
    p.end();
    return QDir().mkpath(folder) && image.save(QStringLiteral("%1/%2.png").arg(folder, name));
}

bool writeSvg(const QString& dir, const QString& name,
              const Paint& paint = zil::qt::paintWindowIcon, const char* context = "apps") {
    const QString folder = dir + QStringLiteral("/scalable/") + QLatin1String(context);
    if (!QDir().mkpath(folder)) return false;
    QSvgGenerator svg;
    svg.setFileName(QStringLiteral("%1/%2.svg").arg(folder, name));
    svg.setSize(QSize(kSvgSide, kSvgSide));
    svg.setViewBox(QRect(0, 0, kSvgSide, kSvgSide));
    svg.setTitle(name);
    QPainter p;
    if (!p.begin(&svg)) return false;
    paint(p, kSvgSide);
    return p.end();
}

// The picture kinds' icons, named as their MIME types.
int writeMimeIcons(const QStringList& args) {
    const QString& dir = args[2];
    const struct {
        const char* type;
        const char* kind;
    } kinds[] = {{"application-x-zil-picture", "zil"},
                 {"application-x-zil-mok-picture", "mok"},
                 {"application-x-zil-vup-picture", "vup"},
                 {"application-x-zil-tib-picture", "tib"},
                 {"application-x-zil-qel-picture", "qel"}};
    for (const auto& k : kinds) {
        const QString kind = QLatin1String(k.kind);
        const Paint paint = [kind](QPainter& p, qreal side) {
            zil::qt::paintDocumentIcon(p, side, kind);
        };
        for (qsizetype i = 3; i < args.size(); ++i) {
            bool ok = false;
            const int side = args[i].toInt(&ok);
            if (!ok || side < 1 ||
                !writePng(dir, QLatin1String(k.type), side, paint, "mimetypes")) {
                std::fprintf(stderr, "zil_icons: cannot write the %s icon\n", k.type);
                return 1;
            }
        }
        if (!writeSvg(dir, QLatin1String(k.type), paint, "mimetypes")) {
            std::fprintf(stderr, "zil_icons: cannot write the %s SVG\n", k.type);
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Images and SVG need no display: no application object.
    QStringList args;
    for (int i = 0; i < argc; ++i) args.append(QString::fromLocal8Bit(argv[i]));
    if (args.size() < 4) {
        std::fputs("usage: zil_icons OUTDIR NAME SIZE... | zil_icons --mime OUTDIR SIZE...\n",
                   stderr);
        return 2;
    }
    if (args[1] == QStringLiteral("--mime")) {
        // Their labels are text: fonts need an application, no display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        int appArgc = 1;
        QGuiApplication app(appArgc, argv);
        return writeMimeIcons(args);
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
