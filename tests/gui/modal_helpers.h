// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reaching the real modal dialogs from a test: the code under test blocks in
// exec(), so a timer looks for the dialog and answers it from inside.

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace zil::qt::testing {

// Runs `answer` on the next modal dialog of type D once it is open. If none
// opens within the time limit, nothing happens (the test then fails on what
// the dialog should have caused). `answer` must close the dialog. The watch
// ends with `scope` at the latest, so it never answers another test's dialog.
template <typename D>
void answerNextModal(QObject* scope, std::function<void(D*)> answer, int limitMs = 10000) {
    auto* timer = new QTimer(scope);
    auto waited = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, waited, answer, limitMs] {
        *waited += timer->interval();
        auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
        if (dialog == nullptr && *waited < limitMs) return;
        timer->stop();
        timer->deleteLater();
        if (dialog != nullptr) answer(dialog);
    });
    timer->start(10);
}

// What the user sees in the dialog's file type list.
inline QStringList visibleFilters(QFileDialog* dialog) {
    QStringList items;
    if (auto* combo = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
        for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    }
    return items;
}

// Puts a name or path into the dialog's file name field, as a paste would
// (typing key by key opens the completer, which then takes the Return), and
// presses Return.
inline void typeFileNameAndReturn(QFileDialog* dialog, const QString& name) {
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (edit == nullptr) {
        dialog->reject();
        return;
    }
    edit->setText(name);
    QTest::keyClick(edit, Qt::Key_Return);
}

}  // namespace zil::qt::testing
