// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's window as a desktop knows it: a menu bar above Form1, whose
// client area below it keeps its size and layout. Every menu item does what
// its control (or key) does, through the same logic, and is greyed while it
// cannot act.

#include <QMainWindow>
#include <QPointer>
#include <QSettings>
#include <QTextBrowser>

#include "qt/form1.h"

class QActionGroup;
class QMenu;
class QToolBar;

namespace zil::qt {

class MainFrame : public QMainWindow {
    Q_OBJECT
  public:
    // settings keep the recent files (and Form1's zoom); they must outlive
    // the frame.
    explicit MainFrame(QSettings& settings, QWidget* parent = nullptr);

    Form1& form() { return *form_; }
    // The recent files, newest first (the file system's bytes).
    QList<QByteArray> recentFiles() const;
    // The help window, once shown.
    QTextBrowser* helpBrowser() const { return help_; }
    void showHelp();

    // The tools beside the canvas.
    QToolBar* toolBar() const { return toolBar_; }

    static constexpr int kRecentFiles = 10;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildMenus();
    void buildToolBar();
    void runViewCommand(CommandId id);
    void fillRecentMenu();
    void openRecent(const QByteArray& path);
    void noteFile(const QByteArray& path);
    void fitToForm();
    void updateItems();

    QSettings& settings_;
    Form1* form_ = nullptr;
    QMenu* recentMenu_ = nullptr;
    QActionGroup* zoomGroup_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QPointer<QTextBrowser> help_;
};

}  // namespace zil::qt
