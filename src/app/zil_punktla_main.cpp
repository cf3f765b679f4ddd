// SPDX-License-Identifier: GPL-3.0-or-later
// zil_punktla: the drawing window.
//
//   zil_punktla [FILE]      starts and then loads FILE as "Bild laden" does
//   zil_punktla --help | --version

#include <QApplication>
#include <QCommandLineParser>
#include <QSettings>
#include <cstdio>
#include <string>

#include "files/picture_kinds.h"
#include "model/text_encoding.h"
#include "model/texts.h"
#include "process/process_setup.h"
#include "qt/form1.h"
#include "qt/language.h"
#include "qt/main_frame.h"

namespace {

constexpr int kUsageError = 2;

// German, like the window and zil_convert.
constexpr char kUsage[] = "Aufruf: zil_punktla [DATEI]\n";
// %1: the pictures' extensions, %2: the images'.
constexpr char kAbout[] =
    "Zeichnet kleine Schwarz-Weiß-Zellbilder mit der Maus. Eine DATEI (%1 oder ein Bild: %2) "
    "wird nach dem Start geladen wie mit \"Bild laden\".";
constexpr char kOptions[] =
    "\n"
    "  -h, --help     zeigt diese Hilfe\n"
    "  -v, --version  zeigt die Version\n";
constexpr std::size_t kHelpWidth = 84;

std::string helpText() {
    std::string help(kUsage);
    help += '\n';
    help += zil::wrapText(
        zil::withArguments(std::string(kAbout), {zil::extensionList(zil::KindGroup::Pictures),
                                                 zil::extensionList(zil::KindGroup::Images)}),
        kHelpWidth);
    help += kOptions;
    return help;
}

QStringList argumentList(int argc, char* argv[]) {
    QStringList args;
    for (int i = 0; i < argc; ++i) args.append(QString::fromLocal8Bit(argv[i]));
    return args;
}

int usageError(const QString& reason) {
    std::fprintf(stderr, "zil_punktla: %s\n%s", qPrintable(reason), kUsage);
    return kUsageError;
}

}  // namespace

int main(int argc, char* argv[]) {
    zil::letOversizedWritesFail();

    // The command line is read before the application object exists, so that
    // --help, --version and a usage error need no display.
    QCommandLineParser parser;
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOptions({help, version});
    if (!parser.parse(argumentList(argc, argv))) {
        const QStringList unknown = parser.unknownOptionNames();
        return usageError(unknown.isEmpty()
                              ? QStringLiteral("ungültiger Aufruf")
                              : QStringLiteral("unbekannte Option \"%1\"").arg(unknown.first()));
    }
    if (parser.isSet(help)) return zil::printInfoText("zil_punktla", helpText());
    if (parser.isSet(version))
        return zil::printInfoText("zil_punktla", "zil_punktla " ZIL_VERSION "\n");
    if (parser.positionalArguments().size() > 1) {
        return usageError(QStringLiteral("nur eine DATEI kann geladen werden"));
    }
    // The file's name as the bytes it was given in: a name that is not valid
    // in the system's encoding cannot go through QString and back.
    QByteArray file;
    for (int i = 1, options = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (options != 0 && arg == "--") {
            options = 0;
        } else if (options == 0 || !arg.startsWith('-') || arg == "-") {
            file = arg;
            break;
        }
    }

    // Every argument is read above; Qt is given none to interpret.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    // Wayland desktops find the desktop entry (and its icon) by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("de.zilpunktla.zil_punktla"));
    zil::qt::installLanguage(app);
    // The zoom of the last run; it outlives the window, which writes to it.
    QSettings settings(QStringLiteral("zil_punktla"), QStringLiteral("zil_punktla"));
    // The menu bar's frame around Form1, which runs the Load handler before
    // the window shows.
    zil::qt::MainFrame frame(settings);
    zil::qt::Form1& form = frame.form();
    frame.show();
    form.startOnScreen(settings);
    if (!file.isEmpty()) {
        // Once the window is up, so that a message about the file sits on it.
        QMetaObject::invokeMethod(
            &form, [&form, file] { form.openFile(file); }, Qt::QueuedConnection);
    }
    return QApplication::exec();
}
