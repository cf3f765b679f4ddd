// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/main_frame.h"

#include <sys/stat.h>

#include <QActionGroup>
#include <QCloseEvent>
#include <QFile>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QTextBrowser>
#include <climits>

#include "qt/file_names.h"
#include "qt/zoom.h"

namespace zil::qt {
namespace {

const QString kRecentSetting = QStringLiteral("recent/files");

bool exists(const QByteArray& path) {
    struct stat st {};
    return ::stat(path.constData(), &st) == 0 && S_ISREG(st.st_mode);
}

// A menu text with the keys shown beside it; the keys themselves belong to
// the window's shortcuts, so that one key never has two owners.
QString withKeys(const QString& text, const QKeySequence& keys) {
    if (keys.isEmpty()) return text;
    return text + u'\t' + keys.toString(QKeySequence::NativeText);
}

}  // namespace

MainFrame::MainFrame(QSettings& settings, QWidget* parent)
    : QMainWindow(parent), settings_(settings), form_(new Form1(this)) {
    setCentralWidget(form_);
    setWindowIcon(form_->windowIcon());
    buildMenus();
    connect(form_, &Form1::programEnded, this,
            [this] { QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection); });
    connect(form_, &Form1::zoomChanged, this, [this] { fitToForm(); });
    connect(form_, &Form1::viewSynced, this, [this] {
        noteLoad();
        updateItems();
    });
    fitToForm();
}

void MainFrame::fitToForm() {
    // The client area below the menu bar is at least Form1's layout, and
    // exactly that at a new zoom unless the window is maximised.
    const QSize layout = form_->minimumSize() + QSize(0, menuBar()->sizeHint().height());
    setMinimumSize(layout);
    if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) resize(layout);
}

void MainFrame::addControlItem(QMenu* menu, const QString& text, Control control,
                               const QKeySequence& shown) {
    QAction* action = menu->addAction(withKeys(text, shown));
    connect(action, &QAction::triggered, this, [this, control] { form_->runCommand(control); });
}

void MainFrame::buildMenus() {
    QMenu* file = menuBar()->addMenu(tr("&Datei"));
    addControlItem(file, tr("Bild neu"), Control::Command7, QKeySequence(Qt::CTRL | Qt::Key_N));
    addControlItem(file, tr("Bild laden…"), Control::Command3, QKeySequence(Qt::CTRL | Qt::Key_O));
    recentMenu_ = file->addMenu(tr("Zuletzt geöffnet"));
    connect(recentMenu_, &QMenu::aboutToShow, this, &MainFrame::fillRecentMenu);
    fillRecentMenu();
    addControlItem(file, tr("Bild Speichern"), Control::Command4,
                   QKeySequence(Qt::CTRL | Qt::Key_S));
    addControlItem(file, tr("Speichern mit Namen geben…"), Control::Command5,
                   QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    QAction* print = file->addAction(withKeys(tr("Drucken…"), QKeySequence(Qt::CTRL | Qt::Key_P)));
    connect(print, &QAction::triggered, form_, &Form1::printPicture);
    file->addSeparator();
    addControlItem(file, tr("Ende"), Control::beenden, QKeySequence(Qt::CTRL | Qt::Key_Q));

    QMenu* edit = menuBar()->addMenu(tr("&Bearbeiten"));
    undo_ = edit->addAction(withKeys(tr("Rückgängig"), QKeySequence(Qt::CTRL | Qt::Key_Z)));
    connect(undo_, &QAction::triggered, form_, &Form1::undo);
    redo_ = edit->addAction(withKeys(tr("Wiederholen"), QKeySequence(Qt::CTRL | Qt::Key_Y)));
    connect(redo_, &QAction::triggered, form_, &Form1::redo);
    edit->addSeparator();
    QMenu* shift = edit->addMenu(tr("Zeichnung verschieben"));
    addControlItem(shift, tr("nach links"), Control::links);
    addControlItem(shift, tr("nach rechts"), Control::rechts);
    addControlItem(shift, tr("nach oben"), Control::oben);
    addControlItem(shift, tr("nach unten"), Control::unten);
    addControlItem(shift, tr("in die Ecke (norm)"), Control::norm);
    QMenu* mirror = edit->addMenu(tr("Spiegeln"));
    addControlItem(mirror, tr("waagerecht"), Control::SpiegelHoriz);
    addControlItem(mirror, tr("senkrecht"), Control::SpiegelVert);
    addControlItem(edit, tr("Drehen"), Control::Image1);
    addControlItem(edit, tr("Größe ändern"), Control::Größe);
    connect(edit, &QMenu::aboutToShow, this, &MainFrame::updateItems);

    QMenu* view = menuBar()->addMenu(tr("&Ansicht"));
    zoomGroup_ = new QActionGroup(this);
    for (const int step : kZoomSteps) {
        QAction* zoom = view->addAction(QStringLiteral("%1 %").arg(step));
        zoom->setCheckable(true);
        zoom->setData(step);
        zoomGroup_->addAction(zoom);
        connect(zoom, &QAction::triggered, this, [this, step] { form_->setZoomPercent(step); });
    }
    view->addSeparator();
    addControlItem(view, tr("Hochformat"), Control::portrait);
    addControlItem(view, tr("Querformat"), Control::Landschaft);
    connect(view, &QMenu::aboutToShow, this, &MainFrame::updateItems);

    QMenu* helpMenu = menuBar()->addMenu(tr("&Hilfe"));
    QAction* guide = helpMenu->addAction(tr("Kurzanleitung"));
    guide->setShortcut(QKeySequence::HelpContents);
    connect(guide, &QAction::triggered, this, &MainFrame::showHelp);
    QAction* about = helpMenu->addAction(tr("Über zil_punktla"));
    connect(about, &QAction::triggered, this, [this] {
        QMessageBox::about(
            this, tr("Über zil_punktla"),
            tr("<h3>zil_punktla %1</h3><p>Kleine Schwarz-Weiß-Zellbilder mit der Maus "
               "zeichnen.</p><p>Lizenz: GNU General Public License, Version 3 oder "
               "später.</p><p><a href=\"%2\">%2</a></p>")
                .arg(QStringLiteral(ZIL_VERSION),
                     QStringLiteral("https://zilpunktla.example.org/")));
    });
    updateItems();
}

void MainFrame::updateItems() {
    undo_->setEnabled(form_->logic().undoAvailable());
    redo_->setEnabled(form_->logic().redoAvailable());
    // Steps that would not fit the screen are greyed; the one in force is checked.
    const int largest = form_->largestZoomHere();
    for (QAction* zoom : zoomGroup_->actions()) {
        const int step = zoom->data().toInt();
        zoom->setEnabled(step <= largest || step == form_->zoomPercent());
        zoom->setChecked(step == form_->zoomPercent());
    }
}

// The settings file is anyone's to edit: an entry no path can be (longer
// than PATH_MAX, or holding a NUL) is dropped, and no more entries are read
// than the menu shows.
QList<QByteArray> MainFrame::recentFiles() const {
    QList<QByteArray> files;
    const QVariantList stored = settings_.value(kRecentSetting).toList();
    for (qsizetype i = 0; i < stored.size() && files.size() < kRecentFiles; ++i) {
        if (stored[i].typeId() != QMetaType::QByteArray &&
            stored[i].typeId() != QMetaType::QString) {
            continue;
        }
        const QByteArray path = stored[i].toByteArray();
        if (path.isEmpty() || path.size() > PATH_MAX || path.contains('\0')) continue;
        files.append(path);
    }
    return files;
}

void MainFrame::fillRecentMenu() {
    recentMenu_->clear();
    const QList<QByteArray> files = recentFiles();
    for (const QByteArray& path : files) {
        QAction* item = recentMenu_->addAction(QFile::decodeName(path));
        // A file that is gone is greyed; the list keeps it until it is chosen.
        item->setEnabled(exists(path));
        connect(item, &QAction::triggered, this, [this, path] { openRecent(path); });
    }
    recentMenu_->setEnabled(!files.isEmpty());
}

void MainFrame::openRecent(const QByteArray& path) {
    const int before = form_->logic().completedLoads();
    form_->loadFile(path);
    if (form_->logic().completedLoads() != before) return;
    // Not loaded (the load said why): it leaves the list.
    QVariantList kept;
    for (const QByteArray& file : recentFiles()) {
        if (file != path) kept.append(file);
    }
    settings_.setValue(kRecentSetting, kept);
}

void MainFrame::noteLoad() {
    const MainWindow& logic = form_->logic();
    if (logic.completedLoads() == seenLoads_) return;
    seenLoads_ = logic.completedLoads();
    const QByteArray loaded = absolutePath(QByteArray::fromStdString(logic.lastLoaded()));
    QVariantList files{loaded};
    for (const QByteArray& file : recentFiles()) {
        if (file != loaded && files.size() < kRecentFiles) files.append(file);
    }
    settings_.setValue(kRecentSetting, files);
}

void MainFrame::showHelp() {
    if (help_ == nullptr) {
        help_ = new QTextBrowser(this);
        help_->setWindowFlag(Qt::Window);
        help_->setObjectName(QStringLiteral("help"));
        help_->setWindowTitle(tr("zil_punktla – Kurzanleitung"));
        help_->setOpenExternalLinks(true);
        help_->resize(620, 560);
        // The guide in the window's language, from the program's resources.
        const bool german = QLocale().language() == QLocale::German;
        QFile guide(german ? QStringLiteral(":/help/kurzanleitung.de.html")
                           : QStringLiteral(":/help/kurzanleitung.en.html"));
        if (guide.open(QIODevice::ReadOnly)) help_->setHtml(QString::fromUtf8(guide.readAll()));
    }
    help_->show();
    help_->raise();
    help_->activateWindow();
}

void MainFrame::closeEvent(QCloseEvent* event) {
    // The logic decides, as for Form1 alone: it may ask to save first.
    if (form_->close()) {
        if (help_ != nullptr) help_->close();
        event->accept();
    } else {
        event->ignore();
    }
}

}  // namespace zil::qt
