// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The credit line (Text2) as the window's status line: a command's message
// shows for three seconds, then the credit note comes back.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QLineEdit;

namespace zil::qt {

class StatusLine : public QObject {
    Q_OBJECT
  public:
    explicit StatusLine(QObject* parent = nullptr);

    // The field it writes to; it shows the credit note from now on.
    void attach(QLineEdit* field);
    void show(const QString& message);
    QString text() const;

    static constexpr int kShownMilliseconds = 3000;

  private:
    QPointer<QLineEdit> field_;
    QTimer timer_;
};

}  // namespace zil::qt
