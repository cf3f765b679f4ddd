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

constexpr std::size_t kHelpWidth = 84;

// In the language the environment asks for, as the window and the other
// programs speak.
std::string text(zil::TextId id) {
    static const zil::Language language = zil::languageOfEnvironment();
    return std::string(zil::textIn(language, id));
}

std::string helpText() {
    std::string help = text(zil::TextId::WindowUsage);
    help += '\n';
    help += zil::wrapText(zil::withArguments(text(zil::TextId::WindowAbout),
                                             {zil::extensionList(zil::KindGroup::Pictures),
                                              zil::extensionList(zil::KindGroup::Images)}),
                          kHelpWidth);
    help += text(zil::TextId::WindowOptions);
    return help;
}

QStringList argumentList(int argc, char* argv[]) {
    QStringList args;
    for (int i = 0; i < argc; ++i) args.append(QString::fromLocal8Bit(argv[i]));
    return args;
}

int usageError(const QString& reason) {
    std::fprintf(stderr, "zil_punktla: %s\n%s", reason.toLocal8Bit().constData(),
                 text(zil::TextId::WindowUsage).c_str());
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
                              ? QString::fromStdString(text(zil::TextId::WindowBadCommandLine))
                              : QString::fromStdString(text(zil::TextId::WindowUnknownOption))
                                    .arg(unknown.first()));
    }
    if (parser.isSet(help)) {
        return zil::printInfoText("zil_punktla", helpText(), zil::languageOfEnvironment());
    }
    if (parser.isSet(version))
        return zil::printInfoText("zil_punktla", "zil_punktla " ZIL_VERSION "\n",
                                  zil::languageOfEnvironment());
    if (parser.positionalArguments().size() > 1) {
        return usageError(QString::fromStdString(text(zil::TextId::WindowOneFileOnly)));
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
