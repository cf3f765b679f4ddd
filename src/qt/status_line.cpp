// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/status_line.h"

#include <QLineEdit>

#include "qt/logic_texts.h"

namespace zil::qt {

StatusLine::StatusLine(QObject* parent) : QObject(parent) {
    timer_.setSingleShot(true);
    // A single shot: each show() restarts the three seconds, so the credit note returns only after
    // the last message has had its full time.
    connect(&timer_, &QTimer::timeout, this, [this] {
        // field_ is a QPointer, so it is null once the field is deleted.
        if (field_ != nullptr) field_->setText(translatedText(TextId::CreditNote));
    });
}

void StatusLine::attach(QLineEdit* field) {
    field_ = field;
    if (field_ != nullptr) field_->setText(translatedText(TextId::CreditNote));
}

void StatusLine::show(const QString& message) {
    // Messages before attach() are dropped.
    if (field_ == nullptr) return;
    field_->setText(message);
    timer_.start(kShownMilliseconds);
}

QString StatusLine::text() const { return field_ == nullptr ? QString() : field_->text(); }

}  // namespace zil::qt
