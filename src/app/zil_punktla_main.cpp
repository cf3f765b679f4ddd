// zil_punktla: the drawing window.

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "files/atomic_write.h"
#include "qt/form1.h"

int main(int argc, char* argv[]) {
    zil::letOversizedWritesFail();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The standard dialogs speak German like the rest of the program.
    QTranslator qtTranslations;
    if (qtTranslations.load(QStringLiteral("qtbase_de"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&qtTranslations);
    }
    zil::qt::Form1 form;  // runs the Load handler before the window shows
    form.show();
    return QApplication::exec();
}
