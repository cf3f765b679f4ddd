// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/load_progress.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QProgressDialog>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>

#include "qt/logic_texts.h"

namespace zil::qt {
namespace {

// The dialog's bar runs over this many steps, whatever the work counts in.
constexpr int kSteps = 1000;
// How often the bar follows the work; a cancel reaches the work at its next
// row, so this and a row's time bound how long "Abbrechen" takes.
constexpr int kPollMs = 30;

// What the worker tells, in atomics: the window's thread reads it.
class SharedProgress final : public Progress {
  public:
    void advanced(std::int64_t done, std::int64_t whole) override {
        whole_.store(whole, std::memory_order_relaxed);
        done_.store(done, std::memory_order_relaxed);
    }
    bool cancelled() const override { return stop_.load(std::memory_order_relaxed); }
    void cancel() { stop_.store(true, std::memory_order_relaxed); }
    int step() const {
        const std::int64_t whole = whole_.load(std::memory_order_relaxed);
        const std::int64_t done = done_.load(std::memory_order_relaxed);
        return whole <= 0
                   ? 0
                   : static_cast<int>(std::clamp<std::int64_t>(done, 0, whole) * kSteps / whole);
    }

  private:
    std::atomic<std::int64_t> done_{0}, whole_{0};
    std::atomic<bool> stop_{false};
};

// While the work runs, the window takes no input: a click or key would run
// a command on the picture the load is about to replace. The dialog and
// its button take theirs.
class InputBlocker final : public QObject {
  public:
    explicit InputBlocker(QPointer<QProgressDialog>& dialog) : dialog_(dialog) {
        qApp->installEventFilter(this);
    }
    ~InputBlocker() override { qApp->removeEventFilter(this); }
    InputBlocker(const InputBlocker&) = delete;
    InputBlocker& operator=(const InputBlocker&) = delete;

  protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        if (!isUserInput(event->type())) return false;
        if (auto* widget = qobject_cast<QWidget*>(target);
            widget != nullptr && dialog_ && (widget == dialog_ || dialog_->isAncestorOf(widget))) {
            return false;
        }
        // A window's close button waits too; the close is asked again later.
        event->ignore();
        return true;
    }

  private:
    static bool isUserInput(QEvent::Type type) {
        switch (type) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove:
            case QEvent::Wheel:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::ShortcutOverride:
            case QEvent::Shortcut:
            case QEvent::ContextMenu:
            case QEvent::DragEnter:
            case QEvent::DragMove:
            case QEvent::Drop:
            case QEvent::Close:
            case QEvent::TouchBegin:
            case QEvent::TouchUpdate:
            case QEvent::TouchEnd:
            case QEvent::TabletPress:
            case QEvent::TabletRelease:
                return true;
            default:
                return false;
        }
    }

    QPointer<QProgressDialog>& dialog_;
};

}  // namespace

void runWithProgress(QWidget* parent, const QString& title,
                     const std::function<void(Progress&)>& work) {
    SharedProgress progress;
    std::exception_ptr failure;
    std::atomic<bool> finished{false};
    QEventLoop loop;
    QPointer<QProgressDialog> dialog;
    InputBlocker blocker(dialog);

    QTimer poll;
    poll.setInterval(kPollMs);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (finished.load()) {
            loop.quit();
            return;
        }
        if (dialog) dialog->setValue(progress.step());
    });
    QTimer::singleShot(kProgressDelayMs, &loop, [&] {
        if (finished.load()) return;
        dialog = new QProgressDialog(parent);
        dialog->setWindowTitle(title);
        dialog->setLabelText(translatedText(TextId::ProgressReading));
        dialog->setCancelButtonText(translatedText(TextId::ProgressCancel));
        dialog->setRange(0, kSteps);
        dialog->setMinimumDuration(0);
        dialog->setAutoClose(false);
        dialog->setAutoReset(false);
        dialog->setWindowModality(Qt::WindowModal);
        QObject::connect(dialog, &QProgressDialog::canceled, &loop, [&] {
            progress.cancel();
            if (dialog) dialog->setLabelText(translatedText(TextId::ProgressCancelling));
        });
        dialog->setValue(progress.step());
        dialog->show();
    });
    poll.start();

    std::thread worker([&] {
        try {
            work(progress);
        } catch (...) {
            failure = std::current_exception();
        }
        finished.store(true);
        // Wakes the loop at once rather than at the next poll.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    // A quit that came before the loop ran is taken by the poll.
    while (!finished.load()) loop.exec();
    worker.join();
    poll.stop();
    delete dialog.data();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace zil::qt
