// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One QAction per row of the command table: its text, keys, tooltip, and its
// enabled and checked state as the logic tells them. The panel's buttons
// trigger these actions and the menus show them, so a key has one owner and
// a menu always shows the key that acts.

#include <QAction>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <array>

#include "window/commands.h"

class QWidget;

namespace zil {
class MainWindow;
}

namespace zil::qt {

class CommandActions : public QObject {
    Q_OBJECT
  public:
    // The actions' window-wide keys act in `window`, the canvas's only while
    // `canvas` has the focus.
    CommandActions(QWidget* window, QWidget* canvas, QObject* parent = nullptr);

    QAction* action(CommandId id) const { return actions_[indexOf(id)]; }
    // The keys that act only while the canvas has the focus, once it exists.
    void attachCanvasKeys(QWidget* canvas);
    // The keys of a command: its own, then those the desktop gives it.
    static QList<QKeySequence> keysOf(CommandId id);

    // Enabled and checked as the logic says now.
    void sync(const MainWindow& logic);

  signals:
    void triggered(zil::CommandId id);

  private:
    std::array<QAction*, kCommandCount> actions_{};
};

}  // namespace zil::qt
