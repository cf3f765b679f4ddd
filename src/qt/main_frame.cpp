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
#include <QToolBar>
#include <climits>

#include "qt/file_names.h"
#include "qt/logic_texts.h"
#include "qt/tool_icons.h"
#include "qt/zoom.h"

namespace zil::qt {
namespace {

const QString kRecentSetting = QStringLiteral("recent/files");

bool exists(const QByteArray& path) {
    struct stat st {};
    return ::stat(path.constData(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

MainFrame::MainFrame(QSettings& settings, QWidget* parent)
    : QMainWindow(parent), settings_(settings), form_(new Form1(this)) {
    setCentralWidget(form_);
    setWindowIcon(form_->windowIcon());
    buildMenus();
    connect(form_, &Form1::programEnded, this,
            [this] { QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection); });
    connect(form_, &Form1::zoomChanged, this, [this] {
        fitToForm();
        updateItems();
    });
    connect(form_, &Form1::viewSynced, this, &MainFrame::updateItems);
    // Loads and saves both put their file first among the recent files.
    connect(form_, &Form1::pictureLoaded, this, &MainFrame::noteFile);
    connect(form_, &Form1::pictureSaved, this, &MainFrame::noteFile);
    fitToForm();
}

void MainFrame::fitToForm() {
    // The client area below the menu bar is at least Form1's layout, and
    // exactly that at a new zoom unless the window is maximised.
    const int toolBarWidth = toolBar_ != nullptr ? toolBar_->sizeHint().width() : 0;
    const QSize layout = form_->minimumSize() + QSize(toolBarWidth, menuBar()->sizeHint().height());
    setMinimumSize(layout);
    if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) resize(layout);
}

void MainFrame::buildMenus() {
    const auto add = [this](QMenu* menu, std::initializer_list<CommandId> ids) {
        for (const CommandId id : ids) menu->addAction(form_->action(id));
    };
    const auto menu = [this](TextId title) { return menuBar()->addMenu(translatedText(title)); };
    const auto submenu = [](QMenu* parent, TextId title) {
        return parent->addMenu(translatedText(title));
    };

    QMenu* file = menu(TextId::MenuFile);
    add(file, {CommandId::New, CommandId::Load, CommandId::RecentFiles, CommandId::Save,
               CommandId::SaveAs, CommandId::Export, CommandId::Print});
    file->addSeparator();
    add(file, {CommandId::Quit});
    recentMenu_ = new QMenu(this);
    form_->action(CommandId::RecentFiles)->setMenu(recentMenu_);
    // A file that went away since is greyed when the list opens.
    connect(recentMenu_, &QMenu::aboutToShow, this, &MainFrame::fillRecentMenu);
    fillRecentMenu();

    QMenu* edit = menu(TextId::MenuEdit);
    add(edit, {CommandId::Undo, CommandId::Redo});
    edit->addSeparator();
    add(edit, {CommandId::Cut, CommandId::Copy, CommandId::Paste, CommandId::SelectAll,
               CommandId::DeleteSelection, CommandId::AnchorSelection, CommandId::Deselect});
    edit->addSeparator();
    add(submenu(edit, TextId::MenuShift),
        {CommandId::ShiftLeft, CommandId::ShiftRight, CommandId::ShiftUp, CommandId::ShiftDown,
         CommandId::Trim});
    add(submenu(edit, TextId::MenuMirror),
        {CommandId::MirrorHorizontal, CommandId::MirrorVertical});
    add(edit,
        {CommandId::RotateRight, CommandId::RotateLeft, CommandId::Transpose, CommandId::Resize});

    QMenu* view = menu(TextId::MenuView);
    QMenu* size = submenu(view, TextId::MenuWindowSize);
    zoomGroup_ = new QActionGroup(this);
    for (const int step : kZoomSteps) {
        QAction* zoom = size->addAction(QStringLiteral("%1 %").arg(step));
        zoom->setCheckable(true);
        zoom->setData(step);
        zoomGroup_->addAction(zoom);
        connect(zoom, &QAction::triggered, this, [this, step] { form_->setZoomPercent(step); });
    }
    size->addSeparator();
    add(size, {CommandId::WindowLarger, CommandId::WindowSmaller});
    // The screen may have changed since: what fits is worked out on opening.
    connect(size, &QMenu::aboutToShow, this, &MainFrame::updateItems);
    add(view,
        {CommandId::MagnifyIn, CommandId::MagnifyOut, CommandId::MagnifyReset, CommandId::Grid});
    view->addSeparator();
    add(view, {CommandId::Portrait, CommandId::Landscape});
    view->addSeparator();
    add(submenu(view, TextId::MenuPanel),
        {CommandId::ToggleShiftGroup, CommandId::ToggleMirrorGroup, CommandId::ToggleMoreGroup});

    QMenu* tools = menu(TextId::MenuTools);
    for (const Tool tool : kTools) tools->addAction(form_->action(commandOfTool(tool)));
    tools->addSeparator();
    add(tools, {CommandId::PenBlack, CommandId::PenWhite, CommandId::PenMarker});
    buildToolBar();

    QMenu* helpMenu = menu(TextId::MenuHelp);
    add(helpMenu, {CommandId::Help, CommandId::About});
    connect(form_, &Form1::viewCommand, this, &MainFrame::runViewCommand);
    updateItems();
}

// Beside the canvas, outside the panel: one button a tool, the one in
// force pressed.
void MainFrame::buildToolBar() {
    toolBar_ = new QToolBar(translatedText(TextId::MenuTools), this);
    toolBar_->setObjectName(QStringLiteral("tools"));
    toolBar_->setMovable(false);
    toolBar_->setFloatable(false);
    toolBar_->toggleViewAction()->setEnabled(false);
    toolBar_->setIconSize(QSize(24, 24));
    for (const Tool tool : kTools) {
        QAction* action = form_->action(commandOfTool(tool));
        action->setIcon(toolIcon(tool));
        toolBar_->addAction(action);
    }
    addToolBar(Qt::LeftToolBarArea, toolBar_);
}

void MainFrame::runViewCommand(CommandId id) {
    switch (id) {
        case CommandId::Help:
            showHelp();
            break;
        case CommandId::About:
            QMessageBox::about(this, translatedText(TextId::CaptionAbout),
                               translatedText(TextId::AboutText).arg(QStringLiteral(ZIL_VERSION)));
            break;
        default:
            break;
    }
}

void MainFrame::updateItems() {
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
    // A greyed menu never opens; its action greys with it.
    recentMenu_->setEnabled(!files.isEmpty());
    form_->action(CommandId::RecentFiles)->setEnabled(!files.isEmpty());
}

void MainFrame::openRecent(const QByteArray& path) {
    bool loaded = false;
    const QMetaObject::Connection told =
        connect(form_, &Form1::pictureLoaded, this, [&loaded] { loaded = true; });
    form_->loadFile(path);
    disconnect(told);
    if (loaded) return;
    // Not loaded (the load said why): it leaves the list.
    QVariantList kept;
    for (const QByteArray& file : recentFiles()) {
        if (file != path) kept.append(file);
    }
    settings_.setValue(kRecentSetting, kept);
    fillRecentMenu();
}

void MainFrame::noteFile(const QByteArray& path) {
    QVariantList files{path};
    for (const QByteArray& file : recentFiles()) {
        if (file != path && files.size() < kRecentFiles) files.append(file);
    }
    settings_.setValue(kRecentSetting, files);
    fillRecentMenu();
}

void MainFrame::showHelp() {
    if (help_ == nullptr) {
        help_ = new QTextBrowser(this);
        help_->setWindowFlag(Qt::Window);
        help_->setObjectName(QStringLiteral("help"));
        help_->setWindowTitle(translatedText(TextId::HelpTitle));
        help_->setOpenExternalLinks(true);
        help_->resize(620, 560);
        // A window to read and put away: Escape closes it.
        auto* close = new QAction(help_);
        close->setShortcut(QKeySequence(Qt::Key_Escape));
        connect(close, &QAction::triggered, help_, &QWidget::close);
        help_->addAction(close);
        // The guide in the window's language, from the program's resources.
        const bool german = windowLanguage() == Language::German;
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
