// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/actions.h"

#include <QActionGroup>
#include <QWidget>

#include "qt/logic_texts.h"
#include "window/main_window.h"

namespace zil::qt {
namespace {

// None, and any value no case handles, map to UnknownKey, which keysOf treats as "no standard
// key".
QKeySequence::StandardKey qtStandardKey(StandardKey key) {
    switch (key) {
        case StandardKey::None:
            return QKeySequence::UnknownKey;
        case StandardKey::New:
            return QKeySequence::New;
        case StandardKey::Open:
            return QKeySequence::Open;
        case StandardKey::Save:
            return QKeySequence::Save;
        case StandardKey::SaveAs:
            return QKeySequence::SaveAs;
        case StandardKey::Print:
            return QKeySequence::Print;
        case StandardKey::Quit:
            return QKeySequence::Quit;
        case StandardKey::Undo:
            return QKeySequence::Undo;
        case StandardKey::Redo:
            return QKeySequence::Redo;
        case StandardKey::ZoomIn:
            return QKeySequence::ZoomIn;
        case StandardKey::ZoomOut:
            return QKeySequence::ZoomOut;
        case StandardKey::Help:
            return QKeySequence::HelpContents;
        case StandardKey::SelectAll:
            return QKeySequence::SelectAll;
        case StandardKey::Cut:
            return QKeySequence::Cut;
        case StandardKey::Copy:
            return QKeySequence::Copy;
        case StandardKey::Paste:
            return QKeySequence::Paste;
    }
    return QKeySequence::UnknownKey;
}

}  // namespace

// Each non-empty key text is read as Latin-1 in Qt's portable notation; the first key in the list
// is the one the tooltip later shows.
QList<QKeySequence> CommandActions::keysOf(CommandId id) {
    const CommandRow& row = commandRow(id);
    QList<QKeySequence> keys;
    for (const std::string_view key : row.keys) {
        if (key.empty()) continue;
        keys.append(QKeySequence::fromString(
            QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size())),
            QKeySequence::PortableText));
    }
    // The desktop's own keys for the command too, so that it acts under
    // every key scheme.
    if (const auto standard = qtStandardKey(row.standardKey);
        standard != QKeySequence::UnknownKey) {
        // A standard binding that is already in the list is not added again, so each sequence
        // appears once.
        for (const QKeySequence& key : QKeySequence::keyBindings(standard)) {
            if (!keys.contains(key)) keys.append(key);
        }
    }
    return keys;
}

CommandActions::CommandActions(QWidget* window, QWidget* canvas, QObject* parent)
    : QObject(parent) {
    // Indexed by CheckGroup's value; a group is created the first time one of its actions comes
    // up, and this object owns it.
    std::array<QActionGroup*, 6> groups{};
    for (const CommandRow& row : kCommands) {
        // Each action is stored at its command's index, where attachCanvasKeys and sync look it up
        // later.
        auto* action = new QAction(this);
        actions_[indexOf(row.id)] = action;
        if (row.caption) action->setText(translatedText(*row.caption));
        const QList<QKeySequence> keys = keysOf(row.id);
        action->setShortcuts(keys);
        if (row.tip) {
            QString tip = translatedText(*row.tip);
            action->setStatusTip(tip);
            if (!keys.isEmpty()) {
                // The tooltip adds the first shortcut in brackets, in the desktop's own notation;
                // the status tip stays without it.
                tip +=
                    QStringLiteral(" (") + keys.first().toString(QKeySequence::NativeText) + u')';
            }
            action->setToolTip(tip);
        }
        if (row.group != CheckGroup::None) {
            action->setCheckable(true);
            // One pen, one page format and one tool at a time; the panel's
            // groups and the view's switches each on its own.
            if (row.group == CheckGroup::Pen || row.group == CheckGroup::PageFormat ||
                row.group == CheckGroup::Tool) {
                // A QActionGroup is exclusive by default, so checking one pen, format or tool
                // unchecks the others; checkable actions outside these groups toggle on their own.
                QActionGroup*& group = groups[static_cast<std::size_t>(row.group)];
                if (group == nullptr) group = new QActionGroup(this);
                group->addAction(action);
            }
        }
        // Canvas-scoped shortcuts fire only while the canvas or a child has focus, the rest
        // anywhere in the window; with a null owner the action stays unattached until
        // attachCanvasKeys adds it.
        QWidget* owner = row.scope == KeyScope::Canvas ? canvas : window;
        action->setShortcutContext(row.scope == KeyScope::Canvas ? Qt::WidgetWithChildrenShortcut
                                                                 : Qt::WindowShortcut);
        if (owner != nullptr) owner->addAction(action);
        const CommandId id = row.id;
        // The id is captured by value, so each action reports its own command.
        connect(action, &QAction::triggered, this, [this, id] { emit triggered(id); });
    }
}

// Actions already on the canvas are skipped, so a repeated call, or a call for the constructor's
// canvas, adds no duplicates.
void CommandActions::attachCanvasKeys(QWidget* canvas) {
    for (const CommandRow& row : kCommands) {
        if (row.scope != KeyScope::Canvas) continue;
        QAction* action = actions_[indexOf(row.id)];
        if (!canvas->actions().contains(action)) canvas->addAction(action);
    }
}

void CommandActions::sync(const MainWindow& logic) {
    for (const CommandRow& row : kCommands) {
        QAction* action = actions_[indexOf(row.id)];
        // The view's own commands (printing, zoom, help) are the view's to grey.
        if (row.handler != nullptr) action->setEnabled(logic.canRun(row.id));
        // View switches are checked by the view; every other checkable row follows isChecked.
        if (row.group != CheckGroup::None && row.group != CheckGroup::View) {
            action->setChecked(logic.isChecked(row.id));
        }
    }
}

}  // namespace zil::qt
