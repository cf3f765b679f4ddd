// zil_punktla: the drawing window.
//
//   zil_punktla [FILE]      starts and then loads FILE as "Bild laden" does
//   zil_punktla --help | --version

#include <QApplication>
#include <QCommandLineParser>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>

#include "app/process_setup.h"
#include "qt/form1.h"

namespace {

constexpr int kUsageError = 2;

QStringList argumentList(int argc, char* argv[]) {
    QStringList args;
    for (int i = 0; i < argc; ++i) args.append(QString::fromLocal8Bit(argv[i]));
    return args;
}

}  // namespace

int main(int argc, char* argv[]) {
    zil::letOversizedWritesFail();
    QApplication::setApplicationName(QStringLiteral("zil_punktla"));
    QApplication::setApplicationVersion(QStringLiteral(ZIL_VERSION));

    // The command line is read before the application object exists, so that
    // --help, --version and a usage error need no display.
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Draws small black-and-white cell pictures with the mouse."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Displays this help."));
    parser.addOption(help);
    parser.addVersionOption();
    parser.addPositionalArgument(
        QStringLiteral("FILE"),
        QStringLiteral("A picture to load at start (.zil, .mok, .vup, .tib, .qel, .bmp)."),
        QStringLiteral("[FILE]"));
    const bool parsed = parser.parse(argumentList(argc, argv));
    // Without an application object the parser does not know the name.
    const QString usage = parser.helpText().replace(QStringLiteral("<executable_name>"),
                                                    QApplication::applicationName());
    if (parsed && parser.isSet(help)) {
        std::fputs(qPrintable(usage), stdout);
        return 0;
    }
    if (parsed && parser.isSet(QStringLiteral("version"))) parser.showVersion();
    if (!parsed || parser.positionalArguments().size() > 1) {
        const QString reason =
            parsed ? QStringLiteral("Only one FILE can be loaded.") : parser.errorText();
        std::fprintf(stderr, "zil_punktla: %s\n\n%s", qPrintable(reason), qPrintable(usage));
        return kUsageError;
    }

    // Every argument is read above; Qt is given none to interpret.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    // Wayland desktops find the desktop entry (and its icon) by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("de.zilpunktla.zil_punktla"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The standard dialogs speak German like the rest of the program.
    QTranslator qtTranslations;
    if (qtTranslations.load(QStringLiteral("qtbase_de"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&qtTranslations);
    }
    zil::qt::Form1 form;  // runs the Load handler before the window shows
    form.show();
    if (!parser.positionalArguments().isEmpty()) {
        // Once the window is up, so that a message about the file sits on it.
        QMetaObject::invokeMethod(
            &form, [&form, file = parser.positionalArguments().first()] { form.openFile(file); },
            Qt::QueuedConnection);
    }
    return QApplication::exec();
}
